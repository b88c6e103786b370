// mguntrigger.h: the trigger of every weapon assembled from the generic
// parts, on the object "trigger". A held press (or the held fire button)
// gives a trigger tick per frame; a tick may start a shot: muzzle flash,
// smoke, shot sound, the recoil clip of the model on "MasterParent", the
// shot effects, case ejection, the slide or bolt cycle, the round counter,
// the hold-open after the last round, the hammer, the visible rounds of a
// transparent magazine and the sound surroundings. A weapon fires when it is
// charged (gizmo::OnceReloaded), holds a round (bulletsNo::Bullets > 0), the
// safety is off (swipeHoriz::locked) and the hammer is cocked
// (orozS::cocked; held up by OrozFree on weapons without a working hammer).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "scene/animation.h"
#include "scene/animator.h"
#include "scene/audio_source.h"
#include "scene/particle_emitter.h"
#include "scene/ref.h"
#include "scene/script_class.h"

namespace gb {

class mguntrigger : public scene::Script {
 public:
  static constexpr const char* kName = "mguntrigger";
  static void describe(scene::ScriptClass<mguntrigger>& c);

  static constexpr const char* kObjectName = "trigger";
  static constexpr const char* kSlideReleaseName = "slideRel";
  static constexpr const char* kCaseSpriteName = "Caura";
  static constexpr const char* kChamberSpriteName = "Metak";
  static constexpr int kVisibleRounds = 30;

  // ---- shared state ----
  // The current press has had its first trigger tick.
  static inline bool pressed = false;
  // A round has just left a transparent magazine: its spring is to turn.
  static inline bool gasiti = false;
  // The slide or bolt is held open after the last round.
  static inline bool zadnjiMetak = false;
  // Local position of the held-open slide.
  static inline scene::Vec3 BoltPos{};
  // Shots since the trigger started (the magazine's advertisement pacing resets it).
  static inline int P = 0;
  // A fired case waits in the chamber for a manually worked bolt.
  static inline bool pucao = false;

  // ---- template ----
  float fireRate = 0.12f;
  bool lockFree = false, OrozFree = false, Oroz = false, doubleAction = false, doubleActionOnly = false;
  bool Pistol = false, panelAnim = false, BoltBack = false, slideRelease = false, fullAuto = false;
  bool ak47_lock = false, Transp = false, MuzzleEff = false, SndEfekti = false;
  std::string DefaultEff = "default", Forest = "forest", City = "city";
  scene::AudioClipPtr GunShot, boltCatch, Shells_falls, Locked, LockedReleased;
  // Further takes of the shot: each shot plays GunShot or one of these, never
  // the take of the shot before.
  std::vector<scene::AudioClipPtr> GunShotVariants;
  // Pictures of the muzzle flash: each shot shows one of them, at random.
  std::vector<scene::SpritePtr> FlashSprites;
  scene::Ref objToMove;
  scene::Ref MetakSarzer;
  std::vector<scene::Ref> MeciOff;
  // Model switches (at most one set; see recoil()).
  bool M9_22 = false, M4_22 = false, M93 = false, MPX = false, Webley = false, M1_22 = false,
       M1_Carbine = false, M4_A1 = false, M1911 = false, Pak9 = false, ZfG38 = false, Thommy = false,
       mp40 = false, Sig556 = false, xm8 = false, kriss = false, remington = false, ak47 = false,
       m60 = false, hk36 = false, springfild = false, sig226 = false, sig250 = false, stechkin = false;

  // ---- run time ----
  double nextFire = 0;
  bool opalio_single_ne_pucaj_vise = false;  // single-shot latch
  bool opalio_cekaj = false;                 // re-entry guard of Pucaj
  bool prstDole = false;
  bool rafal3 = false;
  int bulFired = 0;
  bool caureZvukOn = true;
  float lastScale = -1;
  int lastTake = -1;  // index of the take heard last (0: GunShot), -1 before the first shot
  scene::CRef<scene::AnimationPlayer> anim, bta, anim2, relGOAn;
  scene::CRef<scene::AudioSource> aud;
  scene::Ref relGO;
  scene::CRef<scene::Animator> repetirAnimator, muzAn;
  scene::CRef<scene::ParticleEmitter> CauraEff, MetakEff, SmokeEff, SmokeC;
  scene::Ref cauraGO, MetakCev, Spring;
  std::array<scene::Ref, kVisibleRounds> MetakIn{};

  // The recoil clip and its speed for the model switches (first set wins).
  struct Recoil {
    const char* clip;
    float speed;
  };
  Recoil recoil() const;

  void on_enable() override;
  void on_start() override;
  void on_hover() override;
  void on_release() override;

  void Pucaj();
  void triggerCeo();
  void triggerDoPola();
  void triggerOdPola();
  void triggerOdPolaDoKraja();
  void ZvukPucnja();
  void ShellsAnim();
  void BulletsAnim();
  void SmokeAnim();
  void SmokeCAnim();
  void FindBullets();
  void GasiMetkove();
  void BulletsOn();
  void BulletsOff();
  void slowdown();
  void HapticsOn(int cifra);

  scene::Routine PozPucanj();
  scene::Routine rafal2();
  scene::Routine rafal13();
  scene::Routine WaitShells();
  scene::Routine Shells();
  scene::Routine lastBullet();
  scene::Routine SndEff();
  scene::Routine PromeniCock();

 private:
  bool ready() const;
  void play_trigger(const char* clip);
  scene::Animator* hammer() const;
  scene::ParticleEmitter* sibling_emitter(const char* name) const;
  bool open_panel_selector() const;
  bool hold_open_at_zero() const;
  void hide_round(int k);
};

}  // namespace gb
