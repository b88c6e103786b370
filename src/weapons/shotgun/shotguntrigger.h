// shotguntrigger.h: the shotgun's trigger, on "trigger". A held press (or the
// held fire button) tries a shot every fireRate; a shot needs a live round in
// the closed chamber (gizmoShotgun), a round on the count, the safety off
// (swipeLockShotgun) and, on a model with an external hammer (Oroz), the
// hammer at full cock (orozShotgun). Each shot empties the chamber, so the
// action is worked between shots. It plays the shot, muzzle flash, smoke, the
// model's recoil clip on "MasterParent" and the shot effects, counts the
// round, and places the stage's "RainGO" for the model and screen.
#pragma once

#include <array>
#include <vector>

#include "scene/animation.h"
#include "scene/audio_source.h"
#include "scene/particle_emitter.h"
#include "scene/ref.h"
#include "scene/script_class.h"
#include "weapons/shotgun/shotgun_parts.h"

namespace gb {

class shotguntrigger : public scene::Script {
 public:
  static constexpr const char* kName = "shotguntrigger";
  static void describe(scene::ScriptClass<shotguntrigger>& c);

  static constexpr const char* kObjectName = "trigger";
  static constexpr const char* kHammerName = "oroz";

  // ---- shared state ----
  // A fired shell is in the chamber: the next opening ejects it.
  static inline bool Shooted = false;
  // Shots since the weapon was made (the action's advertisement pacing resets it).
  static inline int P = 0;
  // The trigger is held back (from the first tick of a pull to its release).
  static inline bool pressed = false;

  // ---- template ----
  float fireRate = 0.12f;
  bool lockFree = false;
  scene::AudioClipPtr GunShot, Locked, LockedReleased;
  // Further takes of the shot: each shot plays one of GunShot and these, never
  // the one before.
  std::vector<scene::AudioClipPtr> GunShotVariants;
  // Pictures of the muzzle flash: each shot shows one of them, at random.
  std::vector<scene::SpritePtr> FlashSprites;
  bool c6_12 = false;
  bool Chainsaw = false;
  bool Transp = false;
  bool SemiAuto = false;
  bool Oroz = false;

  // ---- run time ----
  double nextFire = 0;
  bool opalio_single_ne_pucaj_vise = false;  // this pull has fired
  int bulFired = 0;                          // shots since the last barrel-smoke puff
  int lastTake = -1;
  scene::Ref RainGO;
  float StartRainRot = 0;
  scene::CRef<scene::ParticleEmitter> CauraEff, MetakEff, SmokeEff;
  scene::CRef<scene::AnimationPlayer> bta, anim;
  scene::CRef<scene::AudioSource> aud;
  scene::Ref cauraGO;
  std::array<scene::Ref, shotgun::kTubeRounds> MetakIn{};

  void on_enable() override;
  void on_start() override;
  void on_hover() override;
  void on_release() override;

  void BulletsOn();
  void BulletsOff();
  void trigger_back();
  void trigger_fwd();
  void ShellsAnim();
  void BulletsAnim();

 private:
  bool Shot();
  void shot_sound();
  void recoil();
  void place_rain();
  void show_tube(bool shown);
  scene::ParticleEmitter* sibling_emitter(const char* name) const;
};

}  // namespace gb
