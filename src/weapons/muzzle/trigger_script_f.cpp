// trigger_script_f.cpp: pulls and shots of the flintlock.
#include "weapons/muzzle/trigger_script_f.h"

#include "scene/world.h"
#include "stage/main_init.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/muzzle/backtrigger_f.h"
#include "weapons/muzzle/bullet_in_f.h"
#include "weapons/muzzle/muzzle_parts.h"
#include "weapons/muzzle/rod_f.h"

namespace gb {

namespace {
// Handles the flintlock's pulls and shots and lays out the balls. on_hover gathers the state of
// hammer, ball and ramrod from the static flags of their scripts and calls fire when all agree.
// fire clears those flags at once, then leaves the rest to two routines: WaitAnim for the delayed
// shot with its recoil, and Search for the next ball.
constexpr const char* kPull = "trigger_back";
}

void trigger_script_f::on_enable() {
  bta = generic::part<scene::AnimationPlayer>(world(), main_init::kHolderName);
  anim = generic::part<scene::AnimationPlayer>(world(), kObjectName);
  aud = generic::part<scene::AudioSource>(world(), kObjectName);
}

void trigger_script_f::on_start() {
  P = 0;
  pressed = false;
  make_ball();
  muzzle::set_label(world(), false);
}

// The ball is placed relative to the drag object, with z forced to 0. With that object at (5, 1)
// it lands at (2.17, -0.82) if wide, else at (3.2, 0). If the template or either object is
// missing, it logs a warning and lays out nothing.
void trigger_script_f::make_ball() {
  scene::World& w = world();
  scene::GameObject* drag = w.find("MasterParent_drag");
  scene::GameObject* parent = w.find(kBallParent);
  if (!bullet_f || !drag || !parent) {
    scene::log().warning("trigger_script_f.no_ball", "the flintlock's ball cannot be laid out");
    return;
  }
  scene::Vec3 p = drag->position() + (muzzle::wide(w) ? scene::Vec3{-2.83f, -1.82f, 0} : scene::Vec3{-1.8f, -1, 0});
  p.z = 0;
  scene::GameObject& ball = w.instantiate(bullet_f, p, scene::Quat{});
  ball.set_parent(parent, true);
  ball.set_local_scale({1, 1, 1});
}

void trigger_script_f::on_hover() {
  scene::World& w = world();
  if (!w.input().pointer_held() || !(w.time().time > nextFire)) return;
  nextFire = w.time().time + fireRate;
  // The flags are copied before anything else happens, so the clicks and the decision to fire
  // below rest on the same state.
  const bool cocked = backtrigger_f::backtrig, ball = bullet_in_f::kugla_ulazi, rammed = rod_f::napunjen,
             ramming = rod_f::anim_run;
  if (!pressed) {
    pressed = true;
    generic::play_back(anim.get(), kPull, 1);
    // Each unmet condition restarts the pull and plays Locked: an uncocked, empty pistol with the
    // ramrod at rest meets three of the four, so three sounds start together.
    for (bool missing : {!cocked, !ball, !rammed, ramming})
      if (missing) {
        generic::play_back(anim.get(), kPull, 1);
        generic::one_shot(aud.get(), Locked);
      }
  }
  generic::play(anim.get(), kPull);
  // This test does not depend on pressed. A pointer held while the ramming ends fires at the next
  // look, at most about fireRate later.
  if (cocked && ball && rammed && !ramming) fire();
}

void trigger_script_f::fire() {
  scene::World& w = world();
  // Cleared before the routines start, so a pointer still held cannot fire the same charge again.
  bullet_in_f::kugla_ulazi = rod_f::napunjen = backtrigger_f::backtrig = false;
  muzzle::set_label(w, false);
  w.send_message(backtrigger_f::kObjectName, "Backtrig_fwd");
  // The ball has left the barrel: its copy goes, and Search lays out the next.
  if (scene::GameObject* used = w.find(bullet_in_f::kBallCopy)) w.destroy(used);
  // The pan flashes at once; the charge catches a moment later (WaitAnim).
  muzzle::play_sibling(object(), "eff_pucaj_2");
  start_routine(WaitAnim());
  start_routine(Search());
  ++P;
}

void trigger_script_f::on_release() {
  pressed = false;
  // The same clip at speed -1 takes the trigger back to rest.
  generic::play_forward(anim.get(), kPull, -1);
}

// The charge goes off 0.14 s after the pan, and at 0.23 s the recoil clip is run backwards at
// double speed. A due advertisement waits 0.6 s more, so it comes 0.83 s after the pull.
scene::Routine trigger_script_f::WaitAnim() {
  co_await scene::wait_seconds(0.14f);
  scene::World& w = world();
  // The shot: the muzzle flashes and smokes with its sound and the recoil.
  muzzle::muzzle_flash_and_effects(object(), "trigger_script_f.shot_effects");
  // The smoke is looked up under the trigger's own parent; without a parent or such a child the
  // shot goes on without it.
  if (scene::GameObject* smoke = object().parent() ? object().parent()->find(kSmokeName) : nullptr)
    generic::emit(smoke->get<scene::ParticleEmitter>(), kSmokePuffs);
  weapons::play_varied(aud.get(), muzzle::take(w, GUN_FIRE, GunShotVariants, lastTake), stage_pitch(w));
  generic::play_back(bta.get(), kRecoil, 3.9f);
  co_await scene::wait_seconds(0.09f);
  generic::play_forward(bta.get(), kRecoil, -2);
  if (P >= kAdvertEvery) {
    co_await scene::wait_seconds(0.6f);
    main_init::SarzerReklama();
    P = 0;
  }
}

scene::Routine trigger_script_f::Search() {
  co_await scene::wait_seconds(0.5f);
  // A ball copy that is already there is kept, so no second one is laid on top of it.
  if (!world().find(bullet_in_f::kBallCopy)) make_ball();
}

}  // namespace gb
