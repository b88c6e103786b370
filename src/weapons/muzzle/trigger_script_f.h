// trigger_script_f.h: the flintlock's trigger, on "trigger". Held (or the
// held fire button), it pulls every fireRate seconds; the first pull of a
// press clicks once for each thing missing (cock, ball, ramming, a ramming
// that still runs). It fires when the cock is cocked and the ball is in and
// rammed: the cock falls and the pan flashes; a moment later the charge
// catches: muzzle flash, powder smoke, shot and the recoil on
// "MasterParent"; a new ball is laid out beside the pistol. Every 4th
// shot asks for an advertisement.
#pragma once

#include "scene/animation.h"
#include "scene/audio_source.h"
#include "scene/ref.h"
#include "scene/resources_types.h"
#include "scene/routine.h"
#include "scene/script_class.h"

namespace gb {

class trigger_script_f : public scene::Script {
 public:
  static constexpr const char* kName = "trigger_script_f";
  static void describe(scene::ScriptClass<trigger_script_f>& c) {
    c.field("bullet_f", &trigger_script_f::bullet_f)
        .field("GUN_FIRE", &trigger_script_f::GUN_FIRE)
        .field("GunShotVariants", &trigger_script_f::GunShotVariants)
        .field("Locked", &trigger_script_f::Locked)
        .field("fireRate", &trigger_script_f::fireRate)
        .statics([] { P = 0; });
  }

  static constexpr const char* kObjectName = "trigger";
  static constexpr const char* kBallParent = "Flintlock";
  static constexpr const char* kRecoil = "Flintlock_recoil";
  static constexpr const char* kSmokeName = "Smoke";  // the powder smoke at the muzzle
  static constexpr int kSmokePuffs = 30;
  static constexpr int kAdvertEvery = 4;

  // Shots since the last advertisement.
  static inline int P = 0;

  scene::TemplatePtr bullet_f;  // the ball laid out beside the pistol
  scene::AudioClipPtr GUN_FIRE, Locked;
  // Further takes of the shot: each shot plays another take than the last.
  std::vector<scene::AudioClipPtr> GunShotVariants;
  float fireRate = 0.15f;

  bool pressed = false;
  double nextFire = 0;
  int lastTake = -1;
  scene::CRef<scene::AnimationPlayer> anim, bta;
  scene::CRef<scene::AudioSource> aud;

  void on_enable() override;
  void on_start() override;
  void on_hover() override;
  void on_release() override;

  // A new ball beside the pistol.
  void make_ball();

 private:
  void fire();
  scene::Routine WaitAnim();
  scene::Routine Search();
};

}  // namespace gb
