// lock_script_vul.h: the switch "lock" of the rotary machine gun. A press
// flips it: on, the barrels spin up (0.3 s) and step every 0.12 s while it
// stays on; off, the wind-down sound and four slow coasting steps. Every
// press stops the switch's routines first, so only the newest sequence runs.
#pragma once

#include "scene/animation.h"
#include "scene/audio_source.h"
#include "scene/ref.h"
#include "scene/script_class.h"

namespace gb {

class lock_script_vul : public scene::Script {
 public:
  static constexpr const char* kName = "lock_script_vul";
  static void describe(scene::ScriptClass<lock_script_vul>& c);

  // Switched off (the trigger's safe).
  static inline bool lock_locked = true;
  // Switched on.
  static inline bool lock_auto = false;

  static constexpr float kSpinUp = 0.3f, kStep = 0.12f, kCoastStep = 0.105f;
  static constexpr float kRunBlend = 0.2f, kCoastBlend = 0.04f;
  static constexpr int kCoastSteps = 4;

  // ---- template ----
  scene::AudioClipPtr start_gun, minigun_end;

  // ---- run time ----
  bool paliBool = false;  // this switch is on

  void on_enable() override;
  void on_start() override;
  void on_press() override;

 private:
  void start_mode();
  scene::Routine Mode();
  scene::Routine Radi();
  scene::Routine neRadi();

  scene::CRef<scene::AnimationPlayer> anim_;
  scene::CRef<scene::AudioSource> aud_;
  scene::RoutineId radi_{}, ne_radi_{};
};

}  // namespace gb
