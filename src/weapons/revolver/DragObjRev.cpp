// DragObjRev.cpp: dragging or buttoning a round or a moon clip into the cylinder.
#include "weapons/revolver/DragObjRev.h"

#include "scene/camera.h"
#include "scene/collider.h"
#include "scene/input.h"
#include "scene/object.h"
#include "scene/world.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/revolver/guncontrol.h"
#include "weapons/revolver/lockSC.h"
#include "weapons/revolver/revolver_parts.h"

namespace gb {

namespace {
// Depth below `distance` at which a dragged object is held: wide and narrower screens.
constexpr float kWideLift = 4.5f, kNarrowLift = 3.4f, kWideAspect = 1.5f;
// Seconds of the loading sequences, dropped (quick) or put in by a button (slow).
constexpr float kQuickSeat = 0.09f, kSlowSeat = 0.33f;
// The 0.1 s or 0.7 + 0.1 = 0.8 s for which metakwait() keeps guncontrol::metakplustrig raised.
constexpr float kQuickLoad = 0.1f, kSlowLoadA = 0.7f, kSlowLoadB = 0.1f;
constexpr float kSlowMoonStart = 0.8f, kMoonHold = 0.26f;
constexpr float kQuickIdle = 0.36f, kSlowIdleA = 0.43f, kSlowIdleB = 0.36f, kIdleSettle = 0.2f;
constexpr float kSlowTilt = 0.7f, kTiltStart = 0.35f, kTiltHold = 0.13f;
}  // namespace

// Both players are looked up whichever kind this object is; own_player() later picks one by
// `single`. An object that is not found leaves its player null.
void DragObjRev::on_enable() {
  animRun = false;
  isDragged = false;
  scene::World& w = world();
  MoonGO = w.find(kMoonAnimName);
  MetakGO = w.find(kRoundAnimName);
  moonAnim = MoonGO ? MoonGO->get<scene::AnimationPlayer>() : nullptr;
  metakAnim = MetakGO ? MetakGO->get<scene::AnimationPlayer>() : nullptr;
  generic::play(metakAnim.get(), "metakIdle");
  generic::play(moonAnim.get(), "mooniddle");
}

void DragObjRev::on_start() {
  entered = isDragged = false;
  scene::World& w = world();
  const scene::Camera* cam = w.main_camera();
  // The comparison is strict: an aspect of exactly 1.5 takes the narrow lift. Without a main
  // camera the input's aspect decides.
  OduzmiDistanceOnDrag = (cam ? cam->aspect() : w.input().aspect()) > kWideAspect ? kWideLift : kNarrowLift;
  animRun = prstDole = false;
  grA = object().get<scene::AudioSource>();
}

void DragObjRev::on_press() {
  if (auto* a = object().get<scene::Animator>()) a->set_enabled(false);
  prstDole = true;
}

void DragObjRev::on_drag() {
  isDragged = true;
  scene::World& w = world();
  if (const scene::Camera* cam = w.main_camera()) {
    scene::Vec3 p = cam->screen_to_world(w.input().pointer_position());
    // With the default distance of 20, a wide screen adds 20 - 4.5 = 15.5 to z and a narrower one
    // 20 - 3.4 = 16.6.
    p.z += distance - OduzmiDistanceOnDrag;
    object().set_position(p);
  }
  prstDole = true;
}

void DragObjRev::on_trigger_enter(scene::Collider2D& other) {
  if (other.object().compare_tag(kCylinderTag)) entered = true;
}

// Only leaving the cylinder's volume counts: sliding off a neighbouring part
// while over the cylinder keeps the round in it.
void DragObjRev::on_trigger_exit(scene::Collider2D& other) {
  if (other.object().compare_tag(kCylinderTag)) entered = false;
}

// metakint counts rounds put in, and firing does not lower it. A moon clip is therefore refused
// after two rounds were loaded and fired, until guncontrol::emptywait() sets the count back to 0.
void DragObjRev::on_release() {
  prstDole = false;
  if (!entered || !lockSC::locktrig) return Refuse();
  if ((single && guncontrol::metakint < guncontrol::bulletnumber) || (moon && guncontrol::metakint <= 0))
    Insert();
  else
    Refuse();
}

// Needs no `entered`, as nothing is dropped. A running animation is refused here with the sound,
// whereas DodajMoon() leaves that case to Insert(), which returns silently.
void DragObjRev::DodajMetak() {
  prstDole = true;
  if (!lockSC::locktrig || animRun || guncontrol::metakint >= guncontrol::bulletnumber) return Refuse();
  Insert();
}

void DragObjRev::DodajMoon() {
  prstDole = true;
  if (lockSC::locktrig && guncontrol::metakint <= 0)
    Insert();
  else
    Refuse();
}

void DragObjRev::PrstGore() { prstDole = false; }

void DragObjRev::Refuse() {
  if (scene::AudioSource* a = grA.get()) {
    a->set_pitch((single ? kRefusedRoundPitch : kRefusedMoonPitch) * stage_pitch(world()));
    generic::one_shot(a, PatronOff);
  }
  isDragged = false;
  // While a loading animation runs, the idle clip must not replace it; AnimatorOff() plays it at
  // the end.
  if (!animRun) generic::play(own_player(), idle_clip());
}

// animRun is shared by all rounds and clips, so one loading blocks the others. Only AnimatorOff()
// lowers it after a loading, so both quick() and slow() must reach restart_idle().
void DragObjRev::Insert() {
  if (animRun) return;
  animRun = true;
  const bool dragged = isDragged;
  if (dragged) {
    generic::play(own_player(), single ? "metakloadShort" : "moonloadShort");
    start_routine(quick());
  } else {
    start_routine(slow());
  }
  start_routine(GrenadeSnd(dragged));
  // Clearing `entered` means the next drop needs a new on_trigger_enter() first.
  isDragged = entered = false;
}

void DragObjRev::restart_idle(bool dragged) {
  // An older AnimatorOff() left running would lower animRun in the middle of the new loading.
  stop_routine(idle_);
  idle_ = start_routine(AnimatorOff(dragged));
}

scene::Routine DragObjRev::quick() {
  restart_idle(true);
  if (moon) {
    guncontrol::moontrig = true;
    stop_routine(moon_);
    moon_ = start_routine(moonwait(true));
    // The count is full at once, before guncontrol has filled the chambers, so a further round or
    // clip is already refused.
    guncontrol::metakint = guncontrol::bulletnumber;
  } else {
    guncontrol::metakplustrig = true;
    start_routine(metakwait(true));
  }
  co_await scene::wait_seconds(kQuickSeat);
  if (scene::AudioSource* a = grA.get()) {
    a->set_pitch(stage_pitch(world()));
    generic::one_shot(a, grenadeIn);
  }
}

// The idle timer starts only after the seating sound, unlike in quick(). It starts even when
// neither branch below applies, so animRun is still released.
scene::Routine DragObjRev::slow() {
  if (moon) {
    stop_routine(moon_);
    moon_ = start_routine(moonwait(false));
    generic::play(own_player(), "moonload");
    guncontrol::metakint = guncontrol::bulletnumber;
  } else if (lockSC::locktrig && !guncontrol::moontrig) {
    guncontrol::metakplustrig = true;
    generic::play(own_player(), "metakload");
    start_routine(metakwait(false));
  }
  co_await scene::wait_seconds(kSlowSeat);
  if (scene::AudioSource* a = grA.get()) {
    a->set_pitch(stage_pitch(world()));
    generic::one_shot(a, grenadeIn);
  }
  restart_idle(false);
}

// guncontrol::metakplus() leaves metakplustrig raised, so this routine has to end the request.
scene::Routine DragObjRev::metakwait(bool dragged) {
  if (dragged) {
    co_await scene::wait_seconds(kQuickLoad);
  } else {
    co_await scene::wait_seconds(kSlowLoadA);
    co_await scene::wait_seconds(kSlowLoadB);
  }
  guncontrol::metakplustrig = false;
}

scene::Routine DragObjRev::moonwait(bool dragged) {
  if (dragged) {
    guncontrol::moontrig = true;
  } else {
    co_await scene::wait_seconds(kSlowMoonStart);
    guncontrol::moontrig = true;
  }
  co_await scene::wait_seconds(kMoonHold);
  // guncontrol::moon() lowers the flag itself when it takes the request; this ends one that is
  // still raised after the hold.
  guncontrol::moontrig = false;
}

scene::Routine DragObjRev::AnimatorOff(bool dragged) {
  if (dragged) {
    co_await scene::wait_seconds(kQuickIdle);
  } else {
    co_await scene::wait_seconds(kSlowIdleA);
    co_await scene::wait_seconds(kSlowIdleB);
  }
  generic::play(own_player(), idle_clip());
  co_await scene::wait_seconds(kIdleSettle);
  // Comes last, so that new loadings stay blocked until the idle clip has had 0.2 s to settle.
  animRun = false;
}

// The first tilt comes 0.35 s after a drop, or 0.7 + 0.35 = 1.05 s after a button load.
scene::Routine DragObjRev::GrenadeSnd(bool dragged) {
  if (!dragged) co_await scene::wait_seconds(kSlowTilt);
  co_await Shake();
}

scene::Routine DragObjRev::Shake() {
  co_await scene::wait_seconds(kTiltStart);
  generic::tilt(-1, 0.09f);
  co_await scene::wait_seconds(kTiltHold);
  generic::tilt(0, 0.2f);
}

}  // namespace gb
