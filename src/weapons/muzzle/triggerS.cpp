// triggerS.cpp: pulling the launcher's trigger.
#include "weapons/muzzle/triggerS.h"

#include "scene/world.h"
#include "stage/main_init.h"
#include "stage/stage_settings.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/generic/orozS.h"
#include "weapons/muzzle/DragObject.h"
#include "weapons/muzzle/barrelS.h"
#include "weapons/muzzle/launcher_parts.h"

namespace gb {

namespace {
// Fires the launcher in one of two ways. on_hover limits a held pointer to one action per pull;
// with counted ammunition a ready weapon fires at once through shot, with unlimited ammunition
// WaitAnim spreads the same steps over time. Both share hammer_down and muzzle_effects, and
// changeBool uncocks the hammer at the end of the frame. Pulls that start no WaitAnim can go on to
// the dry click.
scene::Animator* hammer(scene::World& w) { return generic::part<scene::Animator>(w, orozS::kObjectName); }
}  // namespace

void triggerS::set_label(bool loaded) { launcher::set_label(world(), loaded); }

void triggerS::on_enable() {
  scene::World& w = world();
  OKA = object().get<scene::Animator>();
  grs = object().get<scene::AudioSource>();
  bta = generic::part<scene::AnimationPlayer>(w, "MasterParent");
  SmokeEndEff = generic::part<scene::ParticleEmitter>(w, "Smoke");
  RainGO = w.find(launcher::kRainName);
  // fired is static, so a weapon enabled again after a shot shows the empty label; if neither case
  // applies the label is left alone.
  if (main_init::_unlimitAmmo)
    set_label(true);
  else if (fired)
    set_label(false);
}

void triggerS::on_start() {
  P = 0;
  fired = false;
  animRun = false;
  set_label(main_init::_unlimitAmmo);
}

void triggerS::on_hover() {
  scene::World& w = world();
  if (DragObject::prstDole || !w.input().pointer_held()) return;
  if (!(w.time().time > nextFire)) return;
  nextFire = w.time().time + fireRate;
  // Cleared by on_release, so holding the pointer down does not fire again.
  if (pressed) return;
  pressed = true;

  if (!main_init::_unlimitAmmo) {
    if (!barrelS::barOpened && DragObject::grIn && orozS::cocked) {
      start_routine(changeBool());
      shot();
    }
  } else if (!barrelS::barOpened) {
    // An uncocked hammer is drawn back first; the 0.18 s wait in WaitAnim leaves time to see it
    // before it falls.
    if (!orozS::cocked) {
      generic::play_state(hammer(w), "orozBack");
      orozS::cocked = true;
    }
    start_routine(WaitAnim());
    animRun = true;
    start_routine(changeBool());
  }

  // True after WaitAnim has been started, so a timed shot gets no dry click on top.
  if (animRun) return;
  if (!fired && !barrelS::barOpened && DragObject::grIn && orozS::cocked) return;
  // A dry pull. Right after a shot (fired is set) it also runs: the click
  // sounds with the shot and the hammer falls once more.
  generic::one_shot(grs.get(), Locked);
  generic::play_state(OKA.get(), "Okidac_back");
  // After shot() this is still true, because changeBool has only been queued for the end of the
  // frame.
  if (orozS::cocked) {
    generic::play_state(hammer(w), "orozFwd");
    start_routine(changeBool());
  }
}

void triggerS::on_release() {
  generic::play_state(OKA.get(), "Okidac_fwd");
  // During a timed shot the release stays silent; WaitAnim plays the sound at its end if the
  // pointer is up by then.
  if (!animRun) generic::one_shot(grs.get(), LockedRelease);
  pressed = false;
}

// Spends the round: with grIn false and the loaded part hidden, a counted shot needs a new round
// first.
void triggerS::hammer_down() {
  ++P;
  generic::play_state(hammer(world()), "orozFwd");
  generic::play_state(OKA.get(), "Okidac_back");
  generic::show_sprite(world().find(DragObject::kLoadedPartName), false);
  DragObject::grIn = false;
}

void triggerS::muzzle_effects() {
  launcher::muzzle_flash_and_effects(object(), "triggerS.shot_effects");
  // Both kinds of shot call this before play_varied, so the shot's sound already goes to the
  // surroundings group.
  if (grs) grs->output = surroundings_group();
}

void triggerS::shot() {
  hammer_down();
  generic::play_rewound(bta.get(), kRecoilClip, 1);
  muzzle_effects();
  weapons::play_varied(grs.get(), launcher::take(world(), Grenade_Launch, Grenade_LaunchTakes, lastTake), stage_pitch(world()));
  if (!main_init::_unlimitAmmo) set_label(false);
  // Everything here happens within one call, so animRun ends false and a release right after the
  // shot makes its sound.
  fired = true;
  animRun = false;
}

scene::Routine triggerS::changeBool() {
  co_await scene::end_of_frame();
  orozS::cocked = false;
}

// From the pull, flash and hammer come at 0.18 s, recoil and sound at 0.192 s, and the shot ends
// at 0.432 s.
scene::Routine triggerS::WaitAnim() {
  animRun = true;
  co_await scene::wait_seconds(0.18f);
  muzzle_effects();
  hammer_down();
  co_await scene::wait_seconds(0.012f);
  generic::play_rewound(bta.get(), kRecoilClip, 1);
  weapons::play_varied(grs.get(), launcher::take(world(), Grenade_Launch, Grenade_LaunchTakes, lastTake), stage_pitch(world()));
  if (!main_init::_unlimitAmmo) set_label(false);
  co_await scene::wait_seconds(0.24f);
  fired = true;
  animRun = false;
  if (!pressed) {
    generic::play_state(OKA.get(), "Okidac_fwd");
    generic::one_shot(grs.get(), LockedRelease);
  }
  launcher::place_rain(world(), RainGO.get(), launcher::Rain::closed);
}

// Reached by message; after a timed shot, the end of WaitAnim puts the rain back to the closed
// placement.
void triggerS::RainRotation() { launcher::place_rain(world(), RainGO.get(), launcher::Rain::after_shot); }

void triggerS::SmokeEndAnim() { generic::emit(SmokeEndEff.get(), 40); }

}  // namespace gb
