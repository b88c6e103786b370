// gizmoShotgun.h: the hand-worked action of the shotguns, on "rel_button":
// a pump's fore-end, or the touch area of a lever. It is worked by dragging
// the fore-end along the weapon (pump), by action button 2 ("ReloadBack" on
// press, "ReloadFwd" on release), by a sideways swipe (lever) and by shaking
// the phone. Opening extracts: a fired shell always, a live round where the
// weapon is so set (gatling, which also takes it off the count); it feeds the
// next round from the tube into the chamber. The shared flags tell the
// trigger whether it may fire and the round loader whether the tube is open.
//
// The fore-end moves along its local x between the front stop XlockMin (rest,
// at or near 0) and the rear stop XlockMax (negative); the zones of the drag
// are fractions of XlockMax. Its parent may be mirrored (the weapon's muzzle
// to the left): the finger's position is taken in the parent's frame, so the
// part follows the finger whichever way its frame faces.
#pragma once

#include "scene/animation.h"
#include "scene/animator.h"
#include "scene/audio_source.h"
#include "scene/math.h"
#include "scene/particle_emitter.h"
#include "scene/ref.h"
#include "scene/routine.h"
#include "scene/script_class.h"
#include "weapons/shotgun/shotgun_flags.h"

namespace gb {

class gizmoShotgun : public scene::Script {
 public:
  static constexpr const char* kName = "gizmoShotgun";
  static void describe(scene::ScriptClass<gizmoShotgun>& c);

  static constexpr const char* kObjectName = "rel_button";
  static constexpr const char* kHintTemplate = "Prefab/ShakeShotgun";
  static constexpr const char* kHintCopy = "ShakeShotgun(Clone)";
  static constexpr const char* kLeverName = "Repertir";
  static constexpr int kHints = 2;

  // ---- shared state ----
  // A live round is in the chamber.
  static inline bool& OnceReloaded = shotgun_flags::OnceReloaded;
  // A round was picked up in this stroke and the action is not yet closed.
  static inline bool reloaded = false;
  // The action is open (reached the rear in this stroke).
  static inline bool MaxLeftPos = false;
  // The action is closed: the tube may be loaded.
  static inline bool& desno = shotgun_flags::desno;
  // A finger is on the action part.
  static inline bool prstDole = false;
  // Armed for the next stop event.
  static inline bool isOn = false;
  // Shake hints still to show.
  static inline int brojac = kHints;
  // The lever stands open (cleared at start and by a lever's close stroke).
  static inline bool leverOpen = false;

  // ---- template ----
  float XlockMin = 0;
  float XlockMax = -1;
  bool sacmara = false;
  bool leverAction = false;
  bool gatling = false;
  bool Transp = false;
  bool invert = false;
  bool vertical = false;
  scene::Ref metakCev;
  scene::AudioClipPtr Gun_Reload_Back, Gun_Reload_Fwd, Bull_Fall, Shell_Fall;

  // ---- shake detector ----
  float accelerometerUpdateInterval = 1.0f / 60.0f;
  float lowPassKernelWidthInSeconds = 1.0f;
  float shakeDetectionThreshold = 2.6f;
  bool shakeMoze = true;
  float lowPassFilterFactor = 0;
  scene::Vec3 lowPassValue{}, acceleration{}, deltaAcceleration{};

  // ---- run time ----
  bool trzajOn = false;  // the current stroke comes from a shake
  bool moved = false;    // the last button, swipe or shake stroke left the action open
  scene::Vec2 firstPressPos, secondPressPos, currentSwipe;
  bool done = false;  // the lever is open (0.1 s after each lever stroke)
  scene::Vec3 screenPoint, offset;
  float lockedYPosition = 0;
  scene::CRef<scene::ParticleEmitter> MetakEff, CauraEff, SmokeC;
  scene::CRef<scene::Animator> repetA;
  scene::CRef<scene::AnimationPlayer> relAnim;
  scene::CRef<scene::AudioSource> aud;
  scene::Ref player;
  bool L1 = true, L2 = false, L3 = false;  // level of the next action sound
  bool metakOut = true;  // this stroke has ejected
  bool animRun = false;  // the chambered round was shown or animated in this stroke
  bool NaKlik = false;   // the stroke was started by the action button
  bool zvukLevo = false; // the opening sound has played at this rear-stop contact

  void on_enable() override;
  void on_start() override;
  void update() override;
  void on_press() override;
  void on_drag() override;
  void on_release() override;

  void ReloadBack();
  void ReloadFwd();
  // The open and the close stroke.
  void ReloadBackReflect();
  void ReloadFwdReflect();
  // Scene events: the end of the chamber animation; the advertisement pacing.
  scene::Routine MetakCevRot();
  void SarzerReklama();

 private:
  void level(int n);
  void apply_level();
  float x() const;
  void show_chamber(bool shown);
  void sound(const scene::AudioClipPtr& clip);
  void hide_tube_rounds();
  scene::Vec3 pointer_in_parent() const;
  void rear_stop();
  void closed_at_front(bool released);
  void lever_swipe();
  void shake_stroke();
  scene::Routine WaitReload();
  scene::Routine MeciAnim();
  scene::Routine CaureAnim();
  scene::Routine Bullets_Fall();
  scene::Routine InstShakeAnim();
  scene::Routine DestroyShake();
  scene::Routine ShakeOk();
};

}  // namespace gb
