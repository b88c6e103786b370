// DragBall.cpp: the ball into the muzzle.
#include "weapons/muzzle/DragBall.h"

#include "menus/showTips.h"
#include "scene/animator.h"
#include "scene/collider.h"
#include "scene/world.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/muzzle/charge.h"
#include "weapons/muzzle/muzzle_parts.h"

namespace gb {

namespace {
using Item = muzzle::DragItem;
}  // namespace

// Moves the ball between rest and the barrel, for a drag or for the DodajMetak button. A release
// inside the volume and a button press with no ball loaded both reach drop(), which checks powder
// and ball and picks insert() or to_rest(). insert() sets zrnoIn at once, while routines play the
// sound and end the movement later. The static animRun flags of ball, flask and ramrod keep an
// insertion from starting during another movement.
void DragBall::on_enable() {
  animRun = false;
  item.MousePress = false;
  generic::play_state(Item::animator(*this), "zrnoSpawn");
}

void DragBall::on_start() {
  zrnoIn = animRun = prstDole = false;
  item.MousePress = false;
  item.grA = object().get<scene::AudioSource>();
}

void DragBall::on_drag() {
  item.drag(*this);
  prstDole = true;
}

void DragBall::on_trigger_enter(scene::Collider2D& other) { item.enter(other.object(), "cev"); }

void DragBall::on_release() {
  prstDole = false;
  if (item.entered) {
    drop();
    return;
  }
  to_rest();
  const muzzle::Charge c = muzzle::charge();
  // Asks for a hint unless the rifle lies flat with a full charge.
  if (c.upright || !c.full()) item.request_help(*this, NeedHelp());
}

// A release inside the muzzle's volume (or the button).
void DragBall::drop() {
  if (DragBarut::powdered && !zrnoIn) {
    insert();
  } else if (DragBarut::powdered) {
    to_rest();
    item.help_if_none(*this, NeedHelp());
  } else {
    to_rest();
    help_unless_hint_or_ball();
  }
}

void DragBall::help_unless_hint_or_ball() {
  if (!zrnoIn) item.help_if_none(*this, NeedHelp());
}

// Refuses while the ball, flask or ramrod moves. powdered is already true during the pour, so
// DragBarut::animRun is what holds the ball back then.
void DragBall::insert() {
  if (animRun || DragBarut::animRun || sipkaFlint::animRun) {
    to_rest();
    return;
  }
  Item::set_animator(*this, true);
  // A rifle lying down takes the ball at its muzzle on the left, where the
  // animator has the flat clips.
  const bool shortClip = item.MousePress;
  std::string state = shortClip ? "zrnoInShort" : "zrnoIn";
  // The flat clip is used only if the animator has it; otherwise the state chosen above still
  // plays.
  if (!rifleRotate::musketRot)
    if (scene::Animator* a = Item::animator(*this); a && a->has_state(shortClip ? "zrnoInFlatShort" : "zrnoInFlat"))
      state = shortClip ? "zrnoInFlatShort" : "zrnoInFlat";
  generic::play_state(Item::animator(*this), state.c_str());
  zrnoIn = true;
  muzzle::set_label(world(), true);
  // Uses the copy in shortClip because MousePress is cleared next: 0.1 s for the short clip, 0.5 s
  // for the other.
  start_routine(Sound(shortClip ? 0.1f : 0.5f));
  item.MousePress = false;
  item.entered = false;
  animRun = true;
  start_routine(Settled());
}

void DragBall::to_rest() {
  item.MousePress = false;
  item.patron_off();
  start_routine(Rest());
}

void DragBall::DodajMetak() {
  prstDole = true;
  if (!zrnoIn) {
    item.entered = true;
    drop();
    return;
  }
  item.patron_off();
  item.MousePress = false;
  item.stop_help(*this);
  item.help_if_none(*this, NeedHelp());
}

scene::Routine DragBall::Sound(float delay) {
  co_await scene::wait_seconds(delay);
  generic::one_shot(item.grA.get(), item.grenadeIn);
}

// Holds animRun for one second after the insertion, then turns the collider off.
scene::Routine DragBall::Settled() {
  co_await scene::wait_seconds(1);
  if (auto* c = object().get<scene::Collider2D>()) c->set_enabled(false);
  Item::set_animator(*this, false);
  animRun = false;
}

scene::Routine DragBall::Rest() {
  co_await scene::wait_seconds(0.05f);
  Item::set_animator(*this, true);
  co_await scene::wait_seconds(0.05f);
  generic::play_state(Item::animator(*this), "zrnoSpawn");
  co_await scene::wait_seconds(0.4f);
  Item::set_animator(*this, false);
  animRun = false;
}

// The charge is read after the delay, so the hint fits the state at that moment.
scene::Routine DragBall::NeedHelp() {
  if (!showTips::tipsOn) co_return;
  co_await scene::wait_seconds(kHelpDelay);
  item.place_hint(world(), hint_place());
}

// Checks the charge in loading order. Upright with P and B set but R clear gives helpIspraviPusku;
// lying with B set and P clear gives null.
const scene::Vec3* DragBall::hint_place() const {
  const muzzle::Charge c = muzzle::charge();
  if (c.upright) {
    if (!c.P) return &helpNapunjen;
    if (!c.B) return &helpPositionCev;
    return c.R ? &helpSveZavrseno : &helpIspraviPusku;
  }
  if (!c.B) return &helpPosBarut;
  if (!c.P) return nullptr;
  if (!c.R) return c.C ? nullptr : &helpSipkaVodoravno;
  return c.C ? &helpTrigPos : &helpPosCap;
}

}  // namespace gb
