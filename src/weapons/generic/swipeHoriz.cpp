// swipeHoriz.cpp: selector steps, the button walk and the swipe tables.
#include "weapons/generic/swipeHoriz.h"

#include <cmath>

#include "scene/world.h"
#include "stage/PanelUp.h"
#include "stage/mirror.h"
#include "stage/stage_settings.h"
#include "weapons/generic/clip_scriptN.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/generic/mguntrigger.h"
#include "weapons/generic/orozS.h"

namespace gb {

namespace {
// Steps the selector lever between its positions and publishes the result in the static flags
// locked, auto_ and fAutob. Button messages reach the steps through LockState, swipes through
// on_release and swipe_two or swipe_three. A step sets the flags at once, but done follows only
// after kSettle, through DoneTrue or DoneFalse. After a settled step done is true in the first
// fire position and false at safe and automatic, so the steps that test it also reject a move made
// too early.
mguntrigger* trigger_script(scene::World& w) { return generic::part<mguntrigger>(w, mguntrigger::kObjectName); }
}  // namespace

void swipeHoriz::on_enable() {
  anim = generic::part<scene::AnimationPlayer>(world(), kObjectName);
  aud = generic::part<scene::AudioSource>(world(), kObjectName);
  // A horizontal lever takes invert from the mirror setting, which overwrites the template's
  // value; only a vertical lever keeps its own.
  if (!vertical) invert = !mirror::mirorBool;
}

void swipeHoriz::on_start() {
  locked = !lockFree;
  auto_ = lockFree;
  fAutob = lockFree;
  prstDole = done = OnClick = false;
}

bool swipeHoriz::is_m1911() const {
  mguntrigger* t = trigger_script(world());
  return t && t->M1911;
}

// On the M1911 the lever moves only while the hammer is cocked; lockedOff and LockedOn both refuse
// otherwise.
bool swipeHoriz::m1911_hammer_down() const { return is_m1911() && !orozS::cocked; }

void swipeHoriz::refuse() { generic::one_shot(aud.get(), lockedsnd); }

void swipeHoriz::haptic() {
  if (scene::GameObject* c = world().find(clip_scriptN::kObjectName)) world().send_message(c, "HapticsOn", 86);
}

bool swipeHoriz::lockedOff() {
  if (m1911_hammer_down()) {
    refuse();
    return false;
  }
  // For kSettle after LockedOn done is still true, so a quick button press back to fire ends here
  // without a sound and the lever stays at safe.
  if (done) return false;
  generic::play_back(anim.get(), "locked_auto", 1);
  generic::one_shot(aud.get(), off);
  locked = false;
  auto_ = true;
  haptic();
  start_routine(DoneTrue());
  if (openPanel) PanelUp::set_open(world(), true);
  if (zoomLock) start_routine(PromeniPos());
  return true;
}

bool swipeHoriz::LockedOn() {
  if (m1911_hammer_down()) {
    refuse();
    return false;
  }
  if (!done) return false;
  generic::play_forward(anim.get(), "locked_auto", -1);
  generic::one_shot(aud.get(), on);
  locked = true;
  auto_ = false;
  haptic();
  start_routine(DoneFalse());
  if (openPanel) PanelUp::set_open(world(), false);
  return true;
}

bool swipeHoriz::FullAuto() {
  if (is_m1911() || !done) return false;
  generic::play(anim.get(), "semi_auto");
  generic::one_shot(aud.get(), on);
  fAutob = true;
  auto_ = false;
  locked = false;
  haptic();
  start_routine(DoneFalse());
  if (openPanel) PanelUp::set_open(world(), false);
  return true;
}

void swipeHoriz::ToAutomaticBySwipe() {
  generic::play(anim.get(), "semi_auto");
  haptic();
  generic::one_shot(aud.get(), on);
  locked = auto_ = false;
  fAutob = true;
  start_routine(DoneFalse());
}

void swipeHoriz::AutomaticToFirst() {
  generic::play(anim.get(), "fullauto_semi");
  haptic();
  generic::one_shot(aud.get(), on);
  locked = false;
  auto_ = true;
  fAutob = false;
  start_routine(DoneTrue());
}

// Automatic already has done false once settled, so this step starts no settling routine.
bool swipeHoriz::AutomaticToSafe() {
  if (done) return false;
  generic::play(anim.get(), "fullauto_locked");
  generic::one_shot(aud.get(), on);
  locked = true;
  auto_ = fAutob = false;
  return true;
}

void swipeHoriz::LockState() {
  OnClick = true;
  if (threeStates) {
    // A step refused or made before the last one settled keeps the
    // position (the lever is never left with no position).
    if (locked)
      lockedOff();
    else if (auto_)
      FullAuto();
    else if (fAutob)
      AutomaticToSafe();
    else
      refuse();
    return;
  }
  if (locked)
    lockedOff();
  else
    LockedOn();
}

void swipeHoriz::on_press() {
  if (OnClick)
    LockState();
  else
    firstPressPos = world().input().pointer_position();
  prstDole = true;
}

void swipeHoriz::on_release() {
  prstDole = false;
  // OnClick is raised only by LockState, which has already handled the move, so this release must
  // not be read as a swipe too.
  if (OnClick) {
    OnClick = false;
    return;
  }
  secondPressPos = world().input().pointer_position();
  scene::Vec2 d = secondPressPos - firstPressPos;
  const float len = d.length();
  // A tap without movement keeps the zero vector, which avoids a division by zero and fails all
  // four direction tests below.
  currentSwipe = len > 0 ? d * (1.0f / len) : scene::Vec2{};
  const float x = currentSwipe.x, y = currentSwipe.y;
  // The tests work on the unit vector. A drag of (100, 30) becomes about (0.96, 0.29): y is under
  // 0.5 and x is over 0.88, so it counts as right and not as up.
  const bool right = x > 0 && y > -0.5f && y < 0.5f;
  const bool up = y > 0 && x > -0.88f && x < 0.88f;
  const bool left = x < 0 && y > -0.5f && y < 0.5f;
  const bool down = y < 0 && x > -0.88f && x < 0.88f;
  if (threeStates) {
    if (right) swipe_three('r');
    if (up) swipe_three('u');
    if (left) swipe_three('l');
    if (down) swipe_three('d');
  } else {
    if (right && !vertical) swipe_two(true);
    if (up) swipe_two(true);
    if (left && !vertical) swipe_two(false);
    if (down) swipe_two(false);
  }
  OnClick = false;
}

// right and up act alike, and so do left and down.
void swipeHoriz::swipe_two(bool right_like) {
  // With invert false, right or up takes the safety off; with invert true, left or down does.
  const bool takes_off = right_like != invert;  // the direction that takes the safety off
  if (takes_off) {
    if (done)
      refuse();
    else
      lockedOff();
  } else {
    if (done)
      LockedOn();
    else
      refuse();
  }
}

void swipeHoriz::swipe_three(char dir) {
  // The order of the tests matters: lockFree starts with auto_ and fAutob both true, and that
  // reads as the first fire position.
  enum { safe, first, automatic, none } pos = locked ? safe : (auto_ ? first : (fAutob ? automatic : none));
  if (pos == none) {
    refuse();
    return;
  }
  // xm8 swaps the meaning of right and left: from safe, right releases the safety with it and left
  // does without it.
  switch (dir) {
    case 'r':
      if (pos == safe) xm8 ? (void)lockedOff() : refuse();
      else if (pos == first) xm8 ? ToAutomaticBySwipe() : (void)LockedOn();
      else xm8 ? refuse() : AutomaticToFirst();
      break;
    case 'u':
      if (pos == safe) refuse();
      else if (pos == first) LockedOn();
      else xm8 ? AutomaticToFirst() : refuse();
      break;
    case 'l':
      if (pos == safe) xm8 ? refuse() : (void)lockedOff();
      else if (pos == first) xm8 ? (void)LockedOn() : ToAutomaticBySwipe();
      else xm8 ? AutomaticToFirst() : refuse();
      break;
    case 'd':
      if (pos == safe) lockedOff();
      else if (pos == first) { if (xm8) ToAutomaticBySwipe(); }
      else xm8 ? refuse() : AutomaticToFirst();
      break;
  }
}

scene::Routine swipeHoriz::DoneTrue() {
  co_await scene::wait_seconds(kSettle);
  done = true;
  if (openPanel) PanelUp::set_open(world(), true);
}

scene::Routine swipeHoriz::DoneFalse() {
  scene::World& w = world();
  mguntrigger* t = trigger_script(w);
  // Going to safe on a two-position lever also lowers a cocked hammer. The message only plays the
  // move, so cocked is cleared here. The M1911 is left out because its lever needs a cocked hammer
  // to come off safe again.
  if (t && t->Oroz && !t->M1911 && orozS::cocked && !threeStates) {
    w.send_message(orozS::kObjectName, "orozFwdSlow");
    w.send_message(mguntrigger::kObjectName, "triggerOdPola");
    orozS::cocked = false;
  }
  co_await scene::wait_seconds(kSettle);
  done = false;
  if (openPanel) PanelUp::set_open(w, false);
}

scene::Routine swipeHoriz::PromeniPos() {
  co_await scene::wait_seconds(0.15f);
  scene::World& w = world();
  // The target depends on the stage format; without the drag object the zoom message is still
  // sent.
  if (scene::GameObject* drag = w.find("MasterParent_drag"))
    drag->set_position(stage_wide_screen(w) ? movePosOnZoom : movePosOnZoom43);
  w.send_message("menu_Zoom", "zoomLock");
}

}  // namespace gb
