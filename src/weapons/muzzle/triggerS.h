// triggerS.h: the trigger of the break-action launcher. A pull fires the
// loaded round when the barrel is closed and the hammer (orozS on "Oroz") is
// cocked, and drops the hammer; otherwise it only clicks, dropping a cocked
// hammer. With unlimited ammunition the closed weapon fires at every pull,
// cocking the hammer itself. The counter label shows "0/1" or "1/1".
#pragma once

#include "scene/animation.h"
#include "scene/animator.h"
#include "scene/audio_source.h"
#include "scene/particle_emitter.h"
#include <vector>

#include "scene/ref.h"
#include "scene/routine.h"
#include "scene/script_class.h"

namespace gb {

class triggerS : public scene::Script {
 public:
  static constexpr const char* kName = "triggerS";
  static void describe(scene::ScriptClass<triggerS>& c) {
    c.field("Grenade_Launch", &triggerS::Grenade_Launch)
        .field("Grenade_LaunchTakes", &triggerS::Grenade_LaunchTakes)
        .field("Locked", &triggerS::Locked)
        .field("LockedRelease", &triggerS::LockedRelease)
        .field("fireRate", &triggerS::fireRate)
        .message("RainRotation", &triggerS::RainRotation)
        .message("SmokeEndAnim", &triggerS::SmokeEndAnim)
        .statics([] {
          fired = false;
          animRun = false;
          P = 0;
        });
  }

  static constexpr const char* kRecoilClip = "FlareP_Recoil";

  // A fired case is in the barrel.
  static inline bool fired = false;
  // A shot runs.
  static inline bool animRun = false;
  // Shots since the last advertisement.
  static inline int P = 0;

  // ---- template ----
  scene::AudioClipPtr Grenade_Launch, Locked, LockedRelease;
  std::vector<scene::AudioClipPtr> Grenade_LaunchTakes;  // further takes of the shot
  float fireRate = 0.15f;

  // ---- run time ----
  bool pressed = false;
  int lastTake = -1;
  double nextFire = 0;
  scene::CRef<scene::Animator> OKA;
  scene::CRef<scene::AudioSource> grs;
  scene::CRef<scene::AnimationPlayer> bta;
  scene::CRef<scene::ParticleEmitter> SmokeEndEff;
  scene::Ref RainGO;

  void on_enable() override;
  void on_start() override;
  void on_hover() override;
  void on_release() override;

  void RainRotation();
  void SmokeEndAnim();

 private:
  void set_label(bool loaded);
  void muzzle_effects();
  void hammer_down();
  void shot();
  scene::Routine changeBool();
  scene::Routine WaitAnim();
};

}  // namespace gb
