// DragCap.cpp: the cap onto the nipple.
#include "weapons/muzzle/DragCap.h"

#include "menus/showTips.h"
#include "scene/animator.h"
#include "scene/collider.h"
#include "scene/world.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/muzzle/charge.h"
#include "weapons/muzzle/muzzle_parts.h"
#include "weapons/muzzle/orozFlint.h"

namespace gb {

namespace {
using Item = muzzle::DragItem;
}  // namespace

// Puts the cap on when the hammer is at half or full cock and sends it back to rest otherwise. A
// drag or the StaviKapislu button leads through drop() to insert(), which hands the cap to the
// rifle body and sets capOn at once. The sound and the release of animRun follow in routines.
void DragCap::on_enable() {
  animRun = false;
  item.MousePress = false;
  generic::play_state(Item::animator(*this), "capIdle");
}

void DragCap::on_start() {
  capOn = animRun = prstDole = false;
  item.MousePress = false;
  item.grA = object().get<scene::AudioSource>();
  kapisla = world().find(kBodyName);
}

void DragCap::on_drag() {
  item.drag(*this);
  prstDole = true;
}

void DragCap::on_trigger_enter(scene::Collider2D& other) { item.enter(other.object(), "cap"); }

void DragCap::on_release() {
  prstDole = false;
  if (item.entered) {
    drop();
    return;
  }
  to_rest();
  item.request_help(*this, NeedHelp());
}

void DragCap::drop() {
  if (orozFlint::halfCocked || orozFlint::cocked) {
    insert();
  } else {
    to_rest();
    item.request_help(*this, NeedHelp());
  }
}

// Only the cap's own movement blocks an insertion; drop() has already checked the hammer.
void DragCap::insert() {
  if (animRun) {
    to_rest();
    return;
  }
  animRun = true;
  Item::set_animator(*this, true);
  const bool shortClip = item.MousePress;
  generic::play_state(Item::animator(*this), shortClip ? "capInShort" : "capIn");
  // Looks again in case the body wasn't found at start. If it is still missing, the cap keeps its
  // parent but counts as on.
  if (!kapisla) kapisla = world().find(kBodyName);
  if (scene::GameObject* body = kapisla.get()) {
    object().set_parent(body, true);
    // Fixes the local scale at 1 under the new parent.
    object().set_local_scale({1, 1, 1});
  }
  capOn = true;
  // The collider goes off at once, whereas the ball keeps its own until its clip has settled.
  if (auto* c = object().get<scene::Collider2D>()) c->set_enabled(false);
  start_routine(Sound(shortClip ? 0.1f : 0.5f));
  item.MousePress = false;
  item.entered = false;
  start_routine(Settled());
}

void DragCap::to_rest() {
  item.MousePress = false;
  item.patron_off();
  start_routine(Rest());
}

// With a cap already on, the button only plays the refusal sound.
void DragCap::StaviKapislu() {
  if (!capOn) {
    item.entered = true;
    drop();
    return;
  }
  item.patron_off();
  item.MousePress = false;
}

scene::Routine DragCap::Sound(float delay) {
  co_await scene::wait_seconds(delay);
  muzzle::play_at(item.grA.get(), item.grenadeIn, 1.35f);
}

// animRun is held for 1.4 s in all, and the animator is turned off before it clears.
scene::Routine DragCap::Settled() {
  co_await scene::wait_seconds(1.1f);
  co_await scene::wait_seconds(0.3f);
  Item::set_animator(*this, false);
  animRun = false;
}

// Leaves the animator on after the idle state, unlike Settled().
scene::Routine DragCap::Rest() {
  co_await scene::wait_seconds(0.05f);
  Item::set_animator(*this, true);
  generic::play_state(Item::animator(*this), "capIdle");
  co_await scene::wait_seconds(0.35f);
}

scene::Routine DragCap::NeedHelp() {
  if (!showTips::tipsOn) co_return;
  co_await scene::wait_seconds(kHelpDelay);
  item.place_hint(world(), hint_place());
}

const scene::Vec3* DragCap::hint_place() const {
  const muzzle::Charge c = muzzle::charge();
  if (c.upright) {
    if (!c.P) return &helpNapunjen;
    if (!c.B) return &helpPosNapunjen;
    return c.R ? &helpSveZavrseno : &helpIspraviPusku;
  }
  // item.entered is read after kHelpDelay, so leaving the volume in the meantime changes the
  // result. At half cock inside it, a full charge gives helpTrigPos and a partial one null; other
  // lying cases give helpPosDecocked.
  if (orozFlint::halfCocked && item.entered) return c.full() ? &helpTrigPos : nullptr;
  return &helpPosDecocked;
}

}  // namespace gb
