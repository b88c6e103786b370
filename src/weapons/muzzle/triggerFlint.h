// triggerFlint.h: the trigger of the percussion musket, on "Okidac". A pull
// fires the rifle only when it is fully charged (powder, ball, rammed, cap),
// the hammer stands at full cock, the set trigger is set and the rifle lies
// horizontal; any other pull of a cocked hammer lets it fall, which fires a
// cap that is on without firing the charge. With unlimited ammunition a
// cocked, horizontal rifle fires without a charge. Every 4th shot (8th with
// unlimited ammunition) asks for an advertisement.
#pragma once

#include <vector>

#include "scene/animator.h"
#include "scene/audio_source.h"
#include "scene/particle_emitter.h"
#include "scene/ref.h"
#include "scene/routine.h"
#include "scene/script_class.h"

namespace gb {

class triggerFlint : public scene::Script {
 public:
  static constexpr const char* kName = "triggerFlint";
  static void describe(scene::ScriptClass<triggerFlint>& c) {
    c.field("setTriggerBool", &triggerFlint::setTriggerBool)
        .field("Kapisla", &triggerFlint::Kapisla)
        .field("MetakZrno", &triggerFlint::MetakZrno)
        .field("GO_To_Transform", &triggerFlint::GO_To_Transform)
        .field("GunShot", &triggerFlint::GunShot)
        .field("GunShotVariants", &triggerFlint::GunShotVariants)
        .field("Capfire", &triggerFlint::Capfire)
        .field("Locked", &triggerFlint::Locked)
        .field("LockedRelease", &triggerFlint::LockedRelease)
        .field("fireRate", &triggerFlint::fireRate)
        .message("SmokeEndAnim", &triggerFlint::SmokeEndAnim)
        .statics([] {
          fired = animRun = false;
          P = 0;
        });
  }

  static constexpr int kAdvertEvery = 4, kAdvertEveryUnlimited = 8;

  // The rifle has fired, or a cap has been fired, since it was made.
  static inline bool fired = false;
  // A shot is running.
  static inline bool animRun = false;
  // Shots since the last advertisement.
  static inline int P = 0;

  // ---- template ----
  bool setTriggerBool = false;  // the set trigger must be set before each shot
  scene::Ref Kapisla;           // the cap
  scene::Ref MetakZrno;         // the ball
  scene::Ref GO_To_Transform;   // where the cap goes back to
  scene::AudioClipPtr GunShot, Capfire, Locked, LockedRelease;
  // Further takes of the shot: each shot plays another take than the last.
  std::vector<scene::AudioClipPtr> GunShotVariants;
  float fireRate = 0.15f;

  // ---- run time ----
  bool pressed = false;  // this pull has been acted on
  double nextFire = 0;
  scene::CRef<scene::Animator> OKA;
  scene::CRef<scene::AudioSource> grs;
  scene::CRef<scene::ParticleEmitter> SmokeEndEff;
  scene::Ref kapisla;
  int lastTake = -1;

  void on_enable() override;
  void on_start() override;
  void on_hover() override;
  void on_release() override;
  void SmokeEndAnim();

 private:
  bool charged() const;
  void dry_pull();
  scene::Animator* body() const;
  scene::Routine changeBool();
  scene::Routine WaitAnim();
  scene::Routine lskjuciKapislu();
};

}  // namespace gb
