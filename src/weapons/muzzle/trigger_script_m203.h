// trigger_script_m203.h: the trigger of the underbarrel grenade launcher, on
// "trigger". A pull launches the loaded grenade with the barrel shut (the
// distant explosion follows 1.1 s later) and clicks once for each reason it
// cannot: already fired, barrel open, nothing loaded. It keeps a grenade
// copy beside the launcher, under "M_203", making a new one whenever none
// is left. The counter label shows "0/1" or "1/1".
#pragma once

#include "scene/animation.h"
#include "scene/audio_source.h"
#include <vector>

#include "scene/ref.h"
#include "scene/resources_types.h"
#include "scene/routine.h"
#include "scene/script_class.h"

namespace gb {

class trigger_script_m203 : public scene::Script {
 public:
  static constexpr const char* kName = "trigger_script_m203";
  static void describe(scene::ScriptClass<trigger_script_m203>& c) {
    c.field("granade", &trigger_script_m203::granade)
        .field("Grenade_Launch", &trigger_script_m203::Grenade_Launch)
        .field("Grenade_LaunchTakes", &trigger_script_m203::Grenade_LaunchTakes)
        .field("Grenade_Explode", &trigger_script_m203::Grenade_Explode)
        .field("Locked", &trigger_script_m203::Locked)
        .field("fireRate", &trigger_script_m203::fireRate)
        .statics([] {
          fired = false;
          P = 0;
        });
  }

  static constexpr const char* kObjectName = "trigger";
  static constexpr const char* kHolderName = "M_203";
  static constexpr const char* kRecoilClip = "M_203_recoil";
  static constexpr float kSearchSeconds = 1.5f;
  static constexpr float kExplosionDelay = 1.1f;
  static constexpr float kLaunchPitch = 0.8f;  // the launch is played low, then varied per shot

  // Fired; the case is still in the barrel.
  static inline bool fired = false;
  // Shots since the last advertisement.
  static inline int P = 0;

  // ---- template ----
  scene::TemplatePtr granade;
  scene::AudioClipPtr Grenade_Launch, Grenade_Explode, Locked;
  std::vector<scene::AudioClipPtr> Grenade_LaunchTakes;  // further takes of the shot
  float fireRate = 0.15f;

  // ---- run time ----
  bool pressed = false;
  int lastTake = -1;
  double nextFire = 0;
  scene::CRef<scene::AnimationPlayer> grenade;  // the trigger's clips
  scene::CRef<scene::AudioSource> grs;
  scene::CRef<scene::AnimationPlayer> bta;

  void on_enable() override;
  void on_start() override;
  void update() override;
  void on_hover() override;
  void on_release() override;

  // Places a new grenade copy beside the launcher.
  void make_grenade();

 private:
  void shot();
  scene::Routine Search();
  scene::Routine Wait();
  scene::Routine WaitAnim();
};

}  // namespace gb
