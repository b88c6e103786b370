// triggerFlint.cpp: pulls, shots, cap fire and the return of cap and ball.
#include "weapons/muzzle/triggerFlint.h"

#include "scene/collider.h"
#include "scene/world.h"
#include "stage/main_init.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/generic/setTrigger.h"
#include "weapons/muzzle/DragObject.h"
#include "weapons/muzzle/barrelS.h"
#include "weapons/muzzle/charge.h"
#include "weapons/muzzle/muzzle_parts.h"
#include "weapons/muzzle/orozFlint.h"

namespace gb {

// Decides what a pull of the musket's trigger does and plays the result. on_hover filters a held
// pointer down to one action per pull, then either starts the shot (WaitAnim) or falls through to
// dry_pull. Both paths let the hammer fall, have changeBool uncock it at the end of the frame and
// use lskjuciKapislu to bring the cap back. The state of the charge lives in static flags of the
// loading scripts, which the shot clears.
void triggerFlint::on_enable() {
  OKA = object().get<scene::Animator>();
  grs = object().get<scene::AudioSource>();
  SmokeEndEff = generic::part<scene::ParticleEmitter>(world(), "Smoke");
  if (main_init::_unlimitAmmo)
    muzzle::set_label(world(), true);
  else if (fired)
    muzzle::set_label(world(), false);
}

void triggerFlint::on_start() {
  // A launcher left loaded must not change how this rifle's dry pulls go.
  barrelS::barOpened = false;
  DragObject::grIn = false;
  // A rifle without a set trigger gets isSet once here; its pulls do not clear it, so the tests of
  // isSet in on_hover and charged pass.
  if (!setTriggerBool) setTrigger::isSet = true;
  main_init::ShowTipsOnStart = true;
  P = 0;
  fired = animRun = false;
  kapisla = GO_To_Transform;
  muzzle::set_label(world(), main_init::_unlimitAmmo);
}

scene::Animator* triggerFlint::body() const { return generic::part<scene::Animator>(world(), DragCap::kBodyName); }

bool triggerFlint::charged() const {
  return orozFlint::cocked && muzzle::charge().full() && setTrigger::isSet && !rifleRotate::musketRot;
}

void triggerFlint::on_hover() {
  scene::World& w = world();
  // A finger that is holding one of the loading parts must not pull the trigger when it slides
  // over it.
  if (DragCap::prstDole || sipkaFlint::prstDole || DragBarut::prstDole || DragBall::prstDole || setTrigger::prstDole)
    return;
  if (!w.input().pointer_held()) return;
  // With fireRate 0.15, a pull handled at 10.0 s blocks the next look at the pointer until after
  // 10.15 s. A pointer still held then is handled, so a quick second pull is delayed rather than
  // lost.
  if (!(w.time().time > nextFire)) return;
  nextFire = w.time().time + fireRate;
  if (pressed) return;
  pressed = true;
  // pressed is already true here, so the hint is sent once per pull and not repeated while the
  // pointer stays down.
  if (!setTrigger::isSet) {
    w.send_message(DragBarut::kObjectName, "SetTrigerHelp");
    return;
  }
  const bool horizontal = !rifleRotate::musketRot;
  // Unlimited ammunition skips charged(), so powder, ball, ramming and cap are not asked for. The
  // set trigger still counts, through the test above.
  if (main_init::_unlimitAmmo && orozFlint::cocked && horizontal) {
    start_routine(WaitAnim());
    animRun = true;
    start_routine(changeBool());
  } else if (horizontal && charged()) {
    start_routine(changeBool());
    start_routine(WaitAnim());
  }
  if (animRun) return;
  if (!fired && !barrelS::barOpened && DragObject::grIn && (orozFlint::cocked || !horizontal))
    return;
  dry_pull();
}

void triggerFlint::dry_pull() {
  generic::play_state(OKA.get(), "Okidac_back");
  // A dry pull uses up the set trigger too, so it must be set again before the next pull.
  if (setTriggerBool) setTrigger::isSet = false;
  muzzle::play_at(grs.get(), Locked, 1);
  if (!orozFlint::cocked) return;
  generic::play_state(generic::part<scene::Animator>(world(), orozFlint::kObjectName), "orozDecock");
  if (DragCap::capOn) {
    start_routine(lskjuciKapislu());
    muzzle::play_at(grs.get(), Capfire, 1);
    // Only the cap is spent. Powder, ball and ramming stay, so a new cap and a cocked hammer can
    // make the same charge ready again.
    DragCap::capOn = false;
    muzzle::play_sibling(object(), "eff_pucaj2");
  }
  start_routine(changeBool());
}

void triggerFlint::on_release() {
  generic::play_state(OKA.get(), "Okidac_fwd");
  muzzle::play_at(grs.get(), LockedRelease, 1);
  pressed = false;
}

void triggerFlint::SmokeEndAnim() { generic::emit(SmokeEndEff.get(), 40); }

// The hammer is uncocked only at the end of the frame, so code that runs later in the frame of the
// pull still sees it cocked.
scene::Routine triggerFlint::changeBool() {
  co_await scene::end_of_frame();
  orozFlint::cocked = false;
}

// The shot comes 0.05 s after the pull, animRun drops at 0.4 s, and the advertisement count is
// checked at 0.7 s.
scene::Routine triggerFlint::WaitAnim() {
  scene::World& w = world();
  animRun = true;
  co_await scene::wait_seconds(0.05f);
  generic::play_state(body(), "MusketRecoil");
  muzzle::muzzle_flash_and_effects(object(), "triggerFlint.shot_effects");
  // The body's recoil cannot call the trigger, so the shot leaves its smoke itself.
  SmokeEndAnim();
  ++P;
  sipkaFlint::rodRammed = false;
  generic::play_state(generic::part<scene::Animator>(w, orozFlint::kObjectName), "orozDecock");
  generic::play_state(OKA.get(), "Okidac_back");
  if (setTriggerBool) setTrigger::isSet = false;
  // With rodRammed cleared above, the whole charge is now gone and loading starts again from the
  // powder.
  DragBall::zrnoIn = DragCap::capOn = DragBarut::powdered = false;
  start_routine(lskjuciKapislu());
  if (grs) grs->set_volume(1);
  weapons::play_varied(grs.get(), muzzle::take(w, GunShot, GunShotVariants, lastTake), stage_pitch(w));
  if (!main_init::_unlimitAmmo) muzzle::set_label(w, false);
  co_await scene::wait_seconds(0.25f);
  co_await scene::wait_seconds(0.1f);
  fired = true;
  animRun = false;
  generic::play_state(body(), "RifleIdle");
  // If the pointer is already up, on_release may have run before Okidac_back was played above, so
  // the trigger is brought forward here.
  if (!pressed) generic::play_state(OKA.get(), "Okidac_fwd");
  co_await scene::wait_seconds(0.3f);
  if (P >= (main_init::_unlimitAmmo ? kAdvertEveryUnlimited : kAdvertEvery)) {
    main_init::SarzerReklama();
    P = 0;
  }
}

// Counted from its start, the cap returns to its place at 0.25 s, its spawn animation starts at
// 0.35 s, both sprites show at 0.75 s and the cap's scale is set at 0.95 s. Cap and ball are
// fetched again after the waits, and each use copes with a missing object.
scene::Routine triggerFlint::lskjuciKapislu() {
  scene::GameObject* cap = Kapisla.get();
  scene::GameObject* ball = MetakZrno.get();
  auto animator = [](scene::GameObject* o) { return o ? o->get<scene::Animator>() : nullptr; };
  auto collider_on = [](scene::GameObject* o) {
    if (auto* c = o ? o->get<scene::Collider2D>() : nullptr) c->set_enabled(true);
  };
  generic::show_sprite(cap, false);
  if (auto* a = animator(cap)) a->set_enabled(true);
  co_await scene::wait_seconds(0.25f);
  cap = Kapisla.get();
  if (cap && kapisla) cap->set_parent(kapisla.get(), true);
  collider_on(cap);
  if (auto* a = animator(cap)) a->set_enabled(true);
  co_await scene::wait_seconds(0.1f);
  // Repeats what WaitAnim does at the same moment, but a cap fired by dry_pull has no WaitAnim, so
  // fired is set here for that case.
  fired = true;
  animRun = false;
  generic::play_state(body(), "RifleIdle");
  generic::play_state(animator(Kapisla.get()), "capSpawn");
  ball = MetakZrno.get();
  if (auto* a = animator(ball)) a->set_enabled(true);
  co_await scene::wait_seconds(0.4f);
  ball = MetakZrno.get();
  generic::play_state(animator(ball), "zrnoSpawn");
  collider_on(ball);
  generic::show_sprite(ball, true);
  generic::show_sprite(Kapisla.get(), true);
  co_await scene::wait_seconds(0.2f);
  if (scene::GameObject* c = Kapisla.get()) c->set_local_scale({1, 1, 1});
}

}  // namespace gb
