// DragBarut.cpp: pouring the powder, and the help hints.
#include "weapons/muzzle/DragBarut.h"

#include "menus/showTips.h"
#include "scene/animator.h"
#include "scene/collider.h"
#include "scene/world.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/muzzle/charge.h"

namespace gb {

// Pours the powder and answers other parts' requests for hints. A drag or the DodajBarut button
// leads to drop(), which lets only an upright rifle through to insert(); otherwise the flask
// returns to rest and asks for a hint. Routines then run the sound and the end of the pour, while
// the static animRun tells the other parts to wait.
void DragBarut::on_enable() {
  animRun = false;
  item.MousePress = false;
  anim = object().get<scene::AnimationPlayer>();
  generic::play(anim.get(), "barutIdle");
}

void DragBarut::on_start() {
  powdered = animRun = prstDole = false;
  item.MousePress = false;
  item.grA = object().get<scene::AudioSource>();
}

void DragBarut::on_drag() {
  item.drag(*this);
  prstDole = true;
}

void DragBarut::on_trigger_enter(scene::Collider2D& other) { item.enter(other.object(), "cev"); }

void DragBarut::on_release() {
  prstDole = false;
  if (item.entered) {
    drop();
    return;
  }
  to_rest();
  if (muzzle::charge().full())
    item.help_if_none(*this, NeedHelp());
  else
    item.request_help(*this, NeedHelp());
}

// A release inside the muzzle's volume.
void DragBarut::drop() {
  if (rifleRotate::musketRot) {
    if (auto* a = object().get<scene::Animator>()) a->set_enabled(true);
    insert();
  } else {
    to_rest();
    item.request_help(*this, NeedHelp());
  }
}

// A second pour can't start during the first, nor while the ramrod moves.
void DragBarut::insert() {
  if (animRun || sipkaFlint::animRun) {
    to_rest();
    return;
  }
  if (auto* a = object().get<scene::Animator>(); a && !a->enabled()) a->set_enabled(true);
  generic::play(anim.get(), item.MousePress ? "barutInShort" : "barutIn");
  // Set when the pour starts, not when it ends, so DragBall::drop() already sees powder; animRun
  // keeps the ball out for the remaining kPourSeconds.
  powdered = true;
  start_routine(Sound(item.MousePress ? 0.1f : 1.0f));
  item.entered = false;
  animRun = true;
  start_routine(Poured());
}

void DragBarut::to_rest() {
  item.MousePress = false;
  item.patron_off();
  start_routine(Rest());
}

// With powder already in, the button only gives the refusal sound and renews the hint; it doesn't
// pour again.
void DragBarut::DodajBarut() {
  if (!powdered) {
    item.entered = true;
    drop();
    return;
  }
  item.MousePress = false;
  item.patron_off();
  item.stop_help(*this);
  item.help_if_none(*this, NeedHelp());
}

void DragBarut::PozHelp() {
  item.stop_help(*this);
  item.help_if_none(*this, NeedHelp());
}

// Shows its fixed position at once, without the delay of NeedHelp, and never replaces a hint that
// is showing.
void DragBarut::SetTrigerHelp() {
  if (showTips::tipsOn && !muzzle::hint_shows(world())) item.place_hint(world(), &setTrigPos);
}

scene::Routine DragBarut::Poured() {
  co_await scene::wait_seconds(kPourSeconds);
  animRun = false;
}

scene::Routine DragBarut::Sound(float delay) {
  co_await scene::wait_seconds(delay);
  // Cleared only after the delay; insert() has by then used it for both the clip and the delay.
  item.MousePress = false;
  generic::one_shot(item.grA.get(), item.grenadeIn);
}

scene::Routine DragBarut::Rest() {
  if (auto* a = object().get<scene::Animator>()) a->set_enabled(true);
  co_await scene::wait_seconds(0.05f);
  generic::play(anim.get(), "barutIdle");
  co_await scene::wait_seconds(0.35f);
}

scene::Routine DragBarut::NeedHelp() {
  if (!showTips::tipsOn) co_return;
  co_await scene::wait_seconds(kHelpDelay);
  item.place_hint(world(), hint_place());
}

// Depends on the charge and on whether the rifle is upright. Lying with B clear, P and R set and C
// clear gives null; with C and R both clear it gives helpPositionRot.
const scene::Vec3* DragBarut::hint_place() const {
  const muzzle::Charge c = muzzle::charge();
  if (c.upright) {
    if (!c.P) return &helpPositionCev;
    if (!c.B) return &helpPosNapunjen;
    return c.R ? &helpSveZavrseno : &helpIspraviPusku;
  }
  if (!c.B) return !c.P || (!c.C && !c.R) ? &helpPositionRot : nullptr;
  if (!c.P) return nullptr;
  if (!c.R) return c.C ? nullptr : &helpSipkaVodoravno;
  return c.C ? &helpTrigPos : &helpPosCap;
}

}  // namespace gb
