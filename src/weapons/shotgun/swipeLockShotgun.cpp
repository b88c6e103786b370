// swipeLockShotgun.cpp: the safety lever's button toggle, swipes and zoom.
#include "weapons/shotgun/swipeLockShotgun.h"

#include "scene/world.h"
#include "stage/mirror.h"
#include "stage/stage_settings.h"
#include "weapons/generic/generic_parts.h"

namespace gb {

namespace {
// A swipe counts as sideways when its vertical part is below this, and as
// upward or downward when its horizontal part is.
constexpr float kSideways = 0.5f, kUpright = 0.94f;
}  // namespace

void swipeLockShotgun::on_enable() {
  anim = generic::part<scene::AnimationPlayer>(world(), kObjectName);
  aud = generic::part<scene::AudioSource>(world(), kObjectName);
  if (!vertical) invert = !mirror::mirorBool;
}

void swipeLockShotgun::on_start() {
  locked = !lockFree;
  prstDole = false;
  // A lever that starts at fire stands at fire: the first move puts it on safe.
  done = lockFree;
}

void swipeLockShotgun::safety_off() {
  generic::play_back(anim.get(), "locked_auto", 1);
  generic::one_shot(aud.get(), on);
  locked = false;
  start_routine(generic::set_after(kSettle, &done, true));
}

void swipeLockShotgun::safety_on() {
  generic::play_forward(anim.get(), "locked_auto", -1);
  generic::one_shot(aud.get(), on);
  locked = true;
  start_routine(generic::set_after(kSettle, &done, false));
}

void swipeLockShotgun::LockState() {
  OnClick = true;
  if (locked && !done) {
    safety_off();
    if (zoomLock) start_routine(PromeniPos());
  } else if (!locked && done) {
    safety_on();
  }
}

void swipeLockShotgun::on_press() {
  if (OnClick)
    LockState();
  else
    firstPressPos = world().input().pointer_position();
  prstDole = true;
}

void swipeLockShotgun::on_release() {
  prstDole = false;
  if (!OnClick) {
    secondPressPos = world().input().pointer_position();
    const scene::Vec2 d = secondPressPos - firstPressPos;
    const float len = d.length();
    currentSwipe = len > 0 ? d * (1.0f / len) : scene::Vec2{};
    const float x = currentSwipe.x, y = currentSwipe.y;
    // Rightward and upward take the safety off unless inverted. Each test
    // sees the lever as it stood before the release (done moves 0.1 s later),
    // so a diagonal swipe that passes two tests acts twice.
    if (x > 0 && -kSideways < y && y < kSideways) swipe(!invert);
    if (x < 0 && -kSideways < y && y < kSideways) swipe(invert);
    if (y > 0 && -kUpright < x && x < kUpright) swipe(!invert);
    if (y < 0 && -kUpright < x && x < kUpright) swipe(invert);
  }
  OnClick = false;
}

void swipeLockShotgun::swipe(bool takes_off) {
  if (takes_off) {
    if (!done)
      safety_off();
    else
      generic::one_shot(aud.get(), off);
  } else {
    if (done)
      safety_on();
    else
      generic::one_shot(aud.get(), off);
  }
}

scene::Routine swipeLockShotgun::PromeniPos() {
  co_await scene::wait_seconds(0.15f);
  scene::World& w = world();
  if (scene::GameObject* drag = w.find("MasterParent_drag"))
    drag->set_position(stage_wide_screen(w) ? movePosOnZoom : movePosOnZoom43);
  w.send_message("menu_Zoom", "zoomLock");
}

}  // namespace gb
