// orozShotgun.h: the external hammer of a shotgun model that has one, on
// "oroz". Each press on it, or action button 3 ("LockState"), moves it one
// step: down -> half cock -> full cock -> down. The trigger lets it fall from
// full cock; from half cock a pull only clicks. It does not move while the
// lever stands open.
#pragma once

#include "scene/animator.h"
#include "scene/audio_source.h"
#include "scene/script_class.h"

namespace gb {

class orozShotgun : public scene::Script {
 public:
  static constexpr const char* kName = "orozShotgun";
  static void describe(scene::ScriptClass<orozShotgun>& c) {
    c.field("cock", &orozShotgun::cock)
        .message("LockState", &orozShotgun::LockState)
        .message("orozBack", &orozShotgun::orozBack)
        .message("orozFwdSlow", &orozShotgun::orozFwdSlow)
        .statics([] { cocked = false; });
  }

  static constexpr float kDecockVolume = 0.6f;

  // The hammer is at full cock.
  static inline bool cocked = false;

  scene::AudioClipPtr cock;
  bool halfCocked = false;
  scene::CRef<scene::Animator> orozA;
  scene::CRef<scene::AudioSource> orozSnd;

  void on_start() override;
  void on_press() override;
  void LockState();
  // Full cock; lowering it (decock).
  void orozBack();
  void orozFwdSlow();

 private:
  void move(const char* state, float volume);
};

}  // namespace gb
