// DragObjRev.h: a single round or a moon clip (a ring holding a round for
// every chamber) that the player drags into the swung-out cylinder (its
// collider tagged "cev"), or puts in with action button 5 (round) or 6 (moon
// clip). It raises the load requests of guncontrol and plays the loading
// animations on "metakdummy" or "Clip moon_0"; a drop outside the cylinder,
// into a closed one or a full one is refused with a sound.
#pragma once

#include "scene/animation.h"
#include "scene/animator.h"
#include "scene/audio_source.h"
#include "scene/math.h"
#include "scene/ref.h"
#include "scene/routine.h"
#include "scene/script_class.h"

namespace gb {

class DragObjRev : public scene::Script {
 public:
  static constexpr const char* kName = "DragObjRev";
  static void describe(scene::ScriptClass<DragObjRev>& c) {
    c.field("single", &DragObjRev::single)
        .field("moon", &DragObjRev::moon)
        .field("distance", &DragObjRev::distance)
        .field("initialPosition", &DragObjRev::initialPosition)
        .field("toScalePos", &DragObjRev::toScalePos)
        .field("grenadeIn", &DragObjRev::grenadeIn)
        .field("PatronOff", &DragObjRev::PatronOff)
        .message("DodajMetak", &DragObjRev::DodajMetak)
        .message("DodajMoon", &DragObjRev::DodajMoon)
        .message("PrstGore", &DragObjRev::PrstGore)
        .statics([] { animRun = prstDole = false; });
  }

  static constexpr const char* kCylinderTag = "cev";
  static constexpr const char* kRoundAnimName = "metakdummy";
  static constexpr const char* kMoonAnimName = "Clip moon_0";
  static constexpr float kRefusedRoundPitch = 1.25f, kRefusedMoonPitch = 0.8f;

  // A loading animation runs: no other loading starts meanwhile.
  static inline bool animRun = false;
  // A finger is on a round or clip, or an action button for them is held.
  static inline bool prstDole = false;

  bool single = false, moon = false;
  float distance = 20;
  scene::Vec3 initialPosition;
  float toScalePos = 0;
  scene::AudioClipPtr grenadeIn, PatronOff;

  bool isDragged = false;
  bool entered = false;  // inside the trigger volume of the cylinder
  float OduzmiDistanceOnDrag = 4.5f;
  scene::CRef<scene::AudioSource> grA;
  scene::Ref MetakGO, MoonGO;
  scene::CRef<scene::AnimationPlayer> metakAnim, moonAnim;

  void on_enable() override;
  void on_start() override;
  void on_press() override;
  void on_drag() override;
  void on_release() override;
  void on_trigger_enter(scene::Collider2D& other) override;
  void on_trigger_exit(scene::Collider2D& other) override;
  void DodajMetak();
  void DodajMoon();
  void PrstGore();

 private:
  void Refuse();
  void Insert();
  const char* idle_clip() const { return single ? "metakIdle" : "mooniddle"; }
  scene::AnimationPlayer* own_player() const { return single ? metakAnim.get() : moonAnim.get(); }
  void restart_idle(bool dragged);
  scene::Routine quick();
  scene::Routine slow();
  scene::Routine metakwait(bool dragged);
  scene::Routine moonwait(bool dragged);
  scene::Routine AnimatorOff(bool dragged);
  scene::Routine GrenadeSnd(bool dragged);
  scene::Routine Shake();
  scene::RoutineId idle_{}, moon_{};
};

}  // namespace gb
