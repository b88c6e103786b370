// clip_scriptN.cpp: magazine positions, swipes, button, shake, hint and the
// advertisement pacing.
#include "weapons/generic/clip_scriptN.h"

#include <cmath>

#include "scene/resources.h"
#include "scene/world.h"
#include "stage/PanelUp.h"
#include "stage/main_init.h"
#include "stage/orient.h"
#include "weapons/generic/bulletsNo.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/generic/gizmo.h"
#include "weapons/generic/mguntrigger.h"

namespace gb {

namespace {
void unlimited_gives_one() {
  if (main_init::_unlimitAmmo && bulletsNo::Bullets == 0) bulletsNo::Bullets = 1;
}

// A zero vector stays zero instead of being divided by 0. In end_of_press its y of 0 matches
// neither direction, so a press without movement is no swipe.
scene::Vec2 normalized(scene::Vec2 v) {
  const float len = v.length();
  return len > 0 ? v * (1.0f / len) : scene::Vec2{};
}

mguntrigger* trigger_script(scene::World& w) { return generic::part<mguntrigger>(w, mguntrigger::kObjectName); }

void destroy_hint(scene::World& w) {
  if (scene::GameObject* h = w.find(clip_scriptN::kHintCopy)) w.destroy(h);
}
}  // namespace

void clip_scriptN::on_enable() {
  start_routine(DestroyShake());
  unlimited_gives_one();
}

void clip_scriptN::on_start() {
  scene::World& w = world();
  // The threshold is compared with a squared length, so 2.1 stands for a change of about 1.45 in
  // acceleration and 1.1 for about 1.05.
  shakeDetectionThreshold = orient::mobilePhone ? 2.1f : 1.1f;
  unlimited_gives_one();
  // 1/60 divided by 1 gives about 0.017, so the reference value closes 1.7% of the gap per frame
  // and a sudden jerk stands out from it.
  lowPassFilterFactor = accelerometerUpdateInterval / lowPassKernelWidthInSeconds;
  lowPassValue = w.input().acceleration();
  if (!plocica) PanelUp::panelOpen = true;
  clipDole = true;
  clipSredina = clipGore = false;
  prstDole = false;
  animator = generic::part<scene::Animator>(w, kObjectName);
  aud = generic::part<scene::AudioSource>(w, kObjectName);
  anim2 = nullptr;
  if (clipButton) anim2 = generic::part<scene::AnimationPlayer>(w, kButtonName);
}

void clip_scriptN::update() {
  acceleration = world().input().acceleration();
  // The shake test comes first because it also moves lowPassValue. Behind shakeMoze it would be
  // skipped, and the filter would stand still, during the half-second pause after a shake.
  if (generic::shaken(acceleration, lowPassValue, deltaAcceleration, lowPassFilterFactor, shakeDetectionThreshold) &&
      shakeMoze) {
    shakeMoze = false;
    start_routine(ShakeOk());
    if (clipSredina) SarzerDoKraja();
  }
}

// ---- the three positions ------------------------------------------------

void clip_scriptN::SarzerGoreDoPola() {
  if (!clipDole) return;
  generic::play_state(animator.get(), "clip_up");
  generic::one_shot(aud.get(), clip_in);
  if (ImaShake && brojac > 0) {
    --brojac;
    cancel_hint();  // one hint at a time: a second quick lift replaces the first's
    pending_hint_ = start_routine(InstShakeAnim());
  }
  // The flags change only after kFlagDelay, so later tests in the same call still see the old
  // position. SarzerF and end_of_press rely on this: with immediate changes one command would run
  // through several positions.
  start_routine(set_flag_later(&clipSredina, true));
  start_routine(set_flag_later(&clipDole, false));
  start_routine(set_flag_later(&clipGore, false));
  // Without the half stop the magazine seats itself after 0.35 s. By then clipSredina is set, so
  // the position test in SarzerDoKraja passes.
  if (!ImaShake) start_routine(PodigniSarzer());
}

void clip_scriptN::SarzerDoKraja() {
  cancel_hint();
  start_routine(DestroyShake());
  if (!clipSredina) return;
  start_routine(set_flag_later(&clipGore, true));
  start_routine(set_flag_later(&clipSredina, false));
  start_routine(set_flag_later(&clipDole, false));
  if (ImaShake) generic::play_state(animator.get(), "clip_up_full");
  generic::one_shot(aud.get(), clip_in_full);
  start_routine(Shake());
  // A drop leaves 0 or 1 rounds. With a capacity of 30, seating turns 0 into 30 and 1 into 31, the
  // chambered round coming on top; a count such as 12 stays as it is.
  if (bulletsNo::Bullets == 0) bulletsNo::Bullets = bulletsNo::max_bullets;
  if (bulletsNo::Bullets == 1) bulletsNo::Bullets = bulletsNo::max_bullets + 1;
}

void clip_scriptN::SarzerDole() {
  scene::World& w = world();
  cancel_hint();
  start_routine(DestroyShake());
  const bool was_seated = clipGore;
  start_routine(set_flag_later(&clipDole, true));
  start_routine(set_flag_later(&clipGore, false));
  start_routine(set_flag_later(&clipSredina, false));
  if (Transp) {
    w.send_message(mguntrigger::kObjectName, "BulletsOff");
    start_routine(MagOn());
  }
  // The half-way clip is for a three-position magazine that was not seated; a two-position one has
  // just the full drop.
  generic::play_state(animator.get(), was_seated || !ImaShake ? "clip_down" : "clip_down_half");
  if (releaseBolt) {
    generic::set_local_x(objToMove, {});
    mguntrigger::zadnjiMetak = false;
  }
  if (scene::GameObject* m = metakSarzer.get(); m && !m->active_self()) m->set_active(true);
  PozReklamu();
  generic::one_shot(aud.get(), clip_out);
  gizmo::reloaded = false;
  int& n = bulletsNo::Bullets;
  const int max = bulletsNo::max_bullets;
  const bool unlimited = main_init::_unlimitAmmo;
  // A charged weapon keeps one round in the chamber. With Thommy set the count decides: at a
  // capacity of 30, a count of 29 or 31 leaves 1, while 30 or 0 leaves 0 unless ammunition is
  // unlimited.
  if (gizmo::OnceReloaded) {
    mguntrigger* t = trigger_script(w);
    if (t && t->Thommy)
      n = ((n >= 1 && n <= max - 1) || n == max + 1 || unlimited) ? 1 : 0;
    else
      n = 1;
    generic::show_sprite(w.find("MetakR2"), true);
  } else {
    n = unlimited ? 1 : 0;
  }
  destroy_hint(w);
}

// ---- commands ---------------------------------------------------------------

void clip_scriptN::SarzerF() {
  // Tells the end_of_press that follows not to read the same press as a swipe too.
  OnClick = true;
  if (world().find(kButtonName) && clipButton && clipGore) {
    clip_r();
    dugmeKlik = true;
  }
  if (clipSredina) SarzerDoKraja();
  if (clipDole) SarzerGoreDoPola();
  if (clipGore) SarzerDole();
}

void clip_scriptN::on_press() {
  if (!naKlik) {
    if (world().find(kButtonName) && clipButton && clipGore) {
      clip_r();
      dugmeKlik = true;
    }
    firstPressPos = world().input().pointer_position();
  }
  prstDole = true;
}

void clip_scriptN::on_release() { end_of_press(); }
void clip_scriptN::CallMouseUp() { end_of_press(); }

void clip_scriptN::end_of_press() {
  prstDole = false;
  if (OnClick) {
    OnClick = false;
  } else {
    secondPressPos = world().input().pointer_position();
    currentSwipe = normalized(secondPressPos - firstPressPos);
    // The swipe has length 1 here, so an x within 0.7 keeps it less than about 45 degrees from
    // vertical. A move of (30, 100) gives x 0.29 and counts as up; (100, 50) gives x 0.89 and is
    // ignored.
    const bool upright = currentSwipe.x > -0.7f && currentSwipe.x < 0.7f;
    if (currentSwipe.y > 0 && upright) {
      if (clipDole) SarzerGoreDoPola();
      if (clipSredina) SarzerDoKraja();
    } else if (currentSwipe.y < 0 && upright) {
      if (clipGore || clipSredina) SarzerDole();
    }
  }
  // The button plays back only if this press moved it, which dugmeKlik remembers even though the
  // magazine may have left its seat since.
  if (dugmeKlik) {
    dugmeKlik = false;
    if (world().find(kButtonName) && clipButton) clip_l();
  }
}

void clip_scriptN::HapticsOn(int) {}

void clip_scriptN::clip_r() { generic::play_back(anim2.get(), "clipButAn", 1); }
void clip_scriptN::clip_l() { generic::play_forward(anim2.get(), "clipButAn", -1); }

void clip_scriptN::PozReklamu() {
  if (mguntrigger::P >= 4 * bulletsNo::max_bullets) {
    main_init::SarzerReklama();
    mguntrigger::P = 0;
  }
}

// ---- routines -----------------------------------------------------------------

void clip_scriptN::cancel_hint() {
  if (pending_hint_.valid() && routine_running(pending_hint_)) stop_routine(pending_hint_);
  pending_hint_ = {};
}

// The flag is written through the pointer after the wait, so it must outlive the routine; the
// position flags passed here are static.
scene::Routine clip_scriptN::set_flag_later(bool* flag, bool value) { return generic::set_after(kFlagDelay, flag, value); }

scene::Routine clip_scriptN::PodigniSarzer() {
  co_await scene::wait_seconds(0.35f);
  SarzerDoKraja();
}

scene::Routine clip_scriptN::InstShakeAnim() {
  co_await scene::wait_seconds(1.0f);
  // The wait is over, so the id is dropped before cancel_hint could take this routine for one
  // still pending.
  pending_hint_ = {};
  scene::World& w = world();
  scene::GameObject* holder = w.find("MasterParent");
  scene::TemplatePtr t = w.services().resources ? w.resources().load_template(kHintTemplate) : nullptr;
  if (!holder || !t) co_return;
  player = holder;
  w.instantiate(t, holder->position(), scene::Quat::identity(), holder);
}

// Two passes, at 0.35 s and 0.85 s, so that a hint appearing between them is removed as well. A
// pass that finds no hint does nothing.
scene::Routine clip_scriptN::DestroyShake() {
  co_await scene::wait_seconds(0.35f);
  destroy_hint(world());
  co_await scene::wait_seconds(0.5f);
  destroy_hint(world());
}

scene::Routine clip_scriptN::MagOn() {
  co_await scene::wait_seconds(0.6f);
  world().send_message(mguntrigger::kObjectName, "BulletsOn");
}

scene::Routine clip_scriptN::Shake() {
  co_await scene::wait_seconds(0.015f);
  if (releaseBolt) {
    generic::set_local_x(objToMove, {});
    mguntrigger::zadnjiMetak = false;
  }
  // A trigger with stechkin set delays the jolt by half a second: the holder tilts at about 0.62 s
  // instead of 0.12 s and is levelled 0.08 s later.
  mguntrigger* t = trigger_script(world());
  if (t && t->stechkin) co_await scene::wait_seconds(0.5f);
  co_await scene::wait_seconds(0.1f);
  generic::tilt(-1, 0.05f);
  co_await scene::wait_seconds(0.08f);
  generic::tilt(0, 0.04f);
}

scene::Routine clip_scriptN::ShakeOk() {
  co_await scene::wait_seconds(0.5f);
  shakeMoze = true;
}

}  // namespace gb
