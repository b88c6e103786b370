// gizmo.h: the hand-worked action of a generic weapon, on "rel_button": a
// pistol's slide, a rifle's charging handle or a bolt (sniper). The part
// moves along its local x between the front stop XlockMin (rest) and the
// rear stop XlockMax (smaller). Dragging it back and letting go, pushing it
// forward, or action button 2 ("ReloadBack" on press, "ReloadFwd" on
// release) chambers a round (OnceReloaded), ejects a chambered round or a
// bolt action's fired case, cocks a pistol's hammer, releases a slide held
// open, and plays the action's clips, sounds, sprites and tilts.
//
// The part's local x must run opposite to the screen's x (its parent chain
// is mirrored, the grandparent's x scale being Skala): the drag turns the
// finger's world movement divided by Skala into local movement, so with the
// muzzle to the left, pulling the part to the right moves it back.
#pragma once

#include "scene/animation.h"
#include "scene/animator.h"
#include "scene/audio_source.h"
#include "scene/particle_emitter.h"
#include "scene/ref.h"
#include "scene/script_class.h"

namespace gb {

class gizmo : public scene::Script {
 public:
  static constexpr const char* kName = "gizmo";
  static void describe(scene::ScriptClass<gizmo>& c) {
    c.field("XlockMin", &gizmo::XlockMin)
        .field("XlockMax", &gizmo::XlockMax)
        .field("pistol", &gizmo::pistol)
        .field("sniper", &gizmo::sniper)
        .field("NoAnimOnMouseUp", &gizmo::NoAnimOnMouseUp)
        .field("NoBulletsOut", &gizmo::NoBulletsOut)
        .field("pomeriPanel", &gizmo::pomeriPanel)
        .field("objToMove", &gizmo::objToMove)
        .field("Transp", &gizmo::Transp)
        .field("metakCev", &gizmo::metakCev)
        .field("MetakSarzer", &gizmo::MetakSarzer)
        .field("Gun_Reload_Back", &gizmo::Gun_Reload_Back)
        .field("Gun_Reload_Fwd", &gizmo::Gun_Reload_Fwd)
        .field("Bull_Fall", &gizmo::Bull_Fall)
        .field("Shell_Fall", &gizmo::Shell_Fall)
        .field("SniperHandle", &gizmo::SniperHandle)
        .message("ReloadBack", &gizmo::ReloadBack)
        .message("ReloadFwd", &gizmo::ReloadFwd)
        .message("ZvukRepetira", &gizmo::ZvukRepetira)
        .message("BulletsAnim", &gizmo::BulletsAnim)
        .message("ShellsAnim", &gizmo::ShellsAnim)
        .message("SmokeCAnim", &gizmo::SmokeCAnim)
        .statics([] {
          OnceReloaded = false;
          reloaded = false;
          MaxLeftPos = false;
          isOn = false;
          prstDole = false;
        });
  }

  static constexpr const char* kObjectName = "rel_button";
  // The divisor of a stechkin weapon's drag.
  static constexpr float kStechkinScale = 1.73f;

  // Charged: a round is chambered and the action is ready to fire it.
  static inline bool OnceReloaded = false;
  // A round has been picked up in this stroke and is not yet chambered.
  static inline bool reloaded = false;
  // The action has reached the rear of its travel in this stroke.
  static inline bool MaxLeftPos = false;
  // Armed for the next stop event.
  static inline bool isOn = false;
  // A finger is on the action part.
  static inline bool prstDole = false;

  // ---- template ----
  float XlockMin = 0;
  float XlockMax = -1;
  bool pistol = false;
  bool sniper = false;
  bool NoAnimOnMouseUp = false;
  bool NoBulletsOut = false;
  bool pomeriPanel = false;
  scene::Ref objToMove;
  bool Transp = false;
  scene::Ref metakCev;
  scene::Ref MetakSarzer;
  scene::AudioClipPtr Gun_Reload_Back, Gun_Reload_Fwd, Bull_Fall, Shell_Fall, SniperHandle;

  // ---- run time ----
  bool L1 = true, L2 = false, L3 = false;  // level of the next action sound
  bool metakOut = true;
  bool animRun = false;
  bool rotiran = false;
  bool zvukBio = false;
  bool NaKlik = false;
  bool stechkin = false;
  float Skala = 1;
  scene::Vec3 screenPoint, offset;
  scene::Vec3 pressPointer;  // the finger's world position at the press
  float lockedYPosition = 0;
  scene::CRef<scene::Animator> repetA;
  scene::CRef<scene::AnimationPlayer> relAnim;
  scene::CRef<scene::AudioSource> aud;
  scene::CRef<scene::ParticleEmitter> MetakEff, CauraEff, SmokeC;

  void on_enable() override;
  void on_start() override;
  void update() override;
  void on_press() override;
  void on_drag() override;
  void on_release() override;

  void ReloadBack();
  void ReloadFwd();
  void ReloadBackReflect();
  void ReloadFwdReflect();
  void ZvukRepetira();
  void cockHammer();
  void BulletsAnim();
  void ShellsAnim();
  void SmokeCAnim();

 private:
  void level(int n);
  float level_volume() const;
  float x() const;
  void hide_last_round_if(int at_most);
  void show_chamber(bool shown);
  void haptic(int code);
  void sound(const scene::AudioClipPtr& clip, float volume);
  void slide_release_down();
  void reached_front();
  scene::Routine WaitReload();
  scene::Routine MeciAnim();
  scene::Routine Bullets_Fall();
  scene::Routine CaureAnim();
  scene::Routine MetakCevRot();
  scene::Routine SpustiRucku();
};

}  // namespace gb
