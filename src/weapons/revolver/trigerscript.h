// trigerscript.h: the revolver's trigger, on "trigger". A pull with the
// hammer down is a double-action pull: it turns the cylinder back one
// chamber and asks guncontrol for the shot 0.06 s later; with the hammer
// cocked by hand it is a short single-action pull. Touching the trigger
// pulls at once; the fire button's held press pulls once, and a new pull
// needs a new press and `fireRate` seconds since the last trigger tick.
// It also plays the muzzle effects of each shot ("eff"); on a revolver whose
// recoil clip runs them by an event (SW_629_eff, `ClipEffects`) it only puffs
// the smoke.
#pragma once

#include <vector>

#include "scene/animator.h"
#include "scene/audio_source.h"
#include "scene/particle_emitter.h"
#include "scene/ref.h"
#include "scene/routine.h"
#include "scene/script_class.h"

namespace gb {

class trigerscript : public scene::Script {
 public:
  static constexpr const char* kName = "trigerscript";
  static void describe(scene::ScriptClass<trigerscript>& c) {
    c.field("fireRate", &trigerscript::fireRate)
        .field("triggerObj", &trigerscript::triggerObj)
        .field("Colt", &trigerscript::Colt)
        .field("TrigerAudioCock", &trigerscript::TrigerAudioCock)
        .field("TrigerAudioRelease", &trigerscript::TrigerAudioRelease)
        .field("FlashSprites", &trigerscript::FlashSprites)
        .field("Smoke", &trigerscript::Smoke)
        .field("ClipEffects", &trigerscript::ClipEffects)
        .message("eff", &trigerscript::eff)
        .message("Pucaj", &trigerscript::Pucaj)
        .statics([] { RecoilOn = false; });
  }

  static constexpr const char* kObjectName = "trigger";
  static constexpr const char* kIndicatorName = "Indicator";
  static constexpr const char* kCockIndName = "CockInd";
  static constexpr const char* kColtHammerName = "Oroz";
  // Seconds from a pull to the shot request: the hammer falls at kHammerFall.
  static constexpr float kHammerFall = 0.04f, kShotAfterFall = 0.02f;
  static constexpr float kRecoilSeconds = 0.15f;
  static constexpr float kCockIndLift = 0.05f;

  // Set for 0.15 s around each shot request: the cylinder does not turn meanwhile.
  static inline bool RecoilOn = false;

  float fireRate = 2.1f;  // seconds between trigger ticks of a held press
  float nextFire = 0;
  bool pressed = false;   // the current press has pulled the trigger
  scene::Ref triggerObj;  // its animator: "triggeranim", "triggerDoKraja", "triggeriddle"
  bool Colt = false;      // the hammer "Oroz" moves with a double-action pull
  scene::CRef<scene::AudioSource> TrigerAudioCock, TrigerAudioRelease;
  // Muzzle-flash pictures, one chosen at random for each shot, and the smoke
  // puffed at the muzzle.
  std::vector<scene::SpritePtr> FlashSprites;
  scene::CRef<scene::ParticleEmitter> Smoke;
  // The flash and the shot effects come from an event of the recoil clip, so
  // that each shot runs them once.
  bool ClipEffects = false;

  void on_start() override;
  void on_hover() override;
  void on_press() override;
  void on_release() override;
  void Pucaj();
  void eff();

 private:
  scene::Routine triggerWait();
  scene::CRef<scene::Animator> anim_;
  scene::Ref indicator_, cockInd_;
};

}  // namespace gb
