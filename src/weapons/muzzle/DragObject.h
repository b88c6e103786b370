// DragObject.h: a loose round that the player loads by dragging it onto its
// target volume (a collider tagged "cev") or by action button 5
// ("DodajMetak" pressed, "PrstGore" released). Two kinds of weapon use it:
//   FlarePistol  the break-action launcher: one round into the open, empty
//                barrel; the scene calls ShowgParts when the insertion clip
//                ends, and the round then counts as loaded (grIn, "1/1").
//   tube         the shotgun or lever action: one round into the tube while
//                the action is closed and the tube has room (one more when a
//                round is chambered); the lever action's loading gate
//                "LoadingGate1" swings open and shut with the insertion.
// The round counter "gui_bullets" is counted only where the weapon has one.
#pragma once

#include "scene/animation.h"
#include "scene/audio_source.h"
#include "scene/ref.h"
#include "scene/routine.h"
#include "scene/script_class.h"

namespace gb {

class DragObject : public scene::Script {
 public:
  static constexpr const char* kName = "DragObject";
  static void describe(scene::ScriptClass<DragObject>& c) {
    c.field("distance", &DragObject::distance)
        .field("grenadeIn", &DragObject::grenadeIn)
        .field("PatronOff", &DragObject::PatronOff)
        .field("FlarePistol", &DragObject::FlarePistol)
        .field("leverAction", &DragObject::leverAction)
        .field("cekajZvuk", &DragObject::cekajZvuk)
        .message("DodajMetak", &DragObject::DodajMetak)
        .message("PrstGore", &DragObject::PrstGore)
        .message("ShowgParts", &DragObject::ShowgParts)
        .statics([] {
          grIn = false;
          animRun = false;
          prstDole = false;
        });
  }

  static constexpr const char* kTargetTag = "cev";
  static constexpr const char* kLoadedPartName = "gPart";
  static constexpr const char* kGateName = "LoadingGate1";
  static constexpr const char* kLabelName = "txt_bullets_num";

  // A round has just been loaded (break-action: a round is in the barrel).
  static inline bool grIn = false;
  // A loading animation runs.
  static inline bool animRun = false;
  // A finger is on the round, or its action button is held.
  static inline bool prstDole = false;

  // ---- template ----
  float distance = 20;  // drag depth from the camera; the round is held at distance - 1.5
  scene::AudioClipPtr grenadeIn, PatronOff;
  bool FlarePistol = false;
  bool leverAction = false;
  float cekajZvuk = 0.65f;  // delay of the insertion sound after a button insertion

  // ---- run time ----
  bool MousePress = false;  // the insertion comes from a drag
  bool entered = false;     // inside the target volume
  scene::CRef<scene::AudioSource> grA;
  scene::CRef<scene::AnimationPlayer> anim;

  void on_enable() override;
  void on_start() override;
  void on_drag() override;
  void on_release() override;
  void on_trigger_enter(scene::Collider2D& other) override;
  void on_trigger_exit(scene::Collider2D& other) override;

  void DodajMetak();
  void PrstGore();
  void ShowgParts();

  // Whether a round may go in now (not counting a running animation).
  bool allowed() const;

 private:
  void find_parts();
  void top_up_unlimited();
  void insert();
  void refuse();
  void patron_off();
  void play(const char* clip);
  scene::Routine Sound(float delay);
  scene::Routine AnimatorOff();
  scene::Routine ShowLoaded();
};

}  // namespace gb
