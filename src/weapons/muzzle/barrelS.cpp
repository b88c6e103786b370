// barrelS.cpp: breaking the launcher open and shut.
#include "weapons/muzzle/barrelS.h"

#include "scene/animation.h"
#include "scene/world.h"
#include "stage/main_init.h"
#include "stage/stage_settings.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/muzzle/DragObject.h"
#include "weapons/muzzle/launcher_parts.h"
#include "weapons/muzzle/triggerS.h"

namespace gb {

using generic::tilt;
using launcher::swing;

// Opens and shuts the launcher's barrel and throws out the fired case. A press only marks the
// finger; the release calls ReloadBack(), which picks open() or close() from barOpened unless the
// barrel, round or trigger is moving. Both set barOpened at once and leave the tilting, the
// swinging ring and the later clips to routines. After a shot, Shell_Out() holds animRun until the
// case has fallen.
void barrelS::find_parts() {
  scene::World& w = world();
  BA = generic::part<scene::Animator>(w, kObjectName);
  otvA = generic::part<scene::Animator>(w, kOpenerName);
  sr2 = generic::part<scene::AudioSource>(w, kOpenerName);
  RainGO = w.find(launcher::kRainName);
}

void barrelS::on_enable() {
  find_parts();
  start_routine(MatchOnEnable());
}

void barrelS::on_start() {
  barOpened = false;
  animRun = false;
  prstDole = false;
  find_parts();
  launcher::place_rain(world(), RainGO.get(), launcher::Rain::closed);
}

void barrelS::on_press() { prstDole = true; }

void barrelS::on_release() { ReloadBack(); }

void barrelS::ReloadBack() {
  prstDole = false;
  // An ignored release isn't remembered; the player has to press again.
  if (animRun || DragObject::animRun || triggerS::animRun) return;
  if (barOpened)
    close();
  else
    open();
}

void barrelS::open() {
  barOpened = true;
  generic::play_state(otvA.get(), "otvOtv");
  if (DragObject::grIn) generic::show_sprite(world().find(DragObject::kLoadedPartName), true);
  // Clearing fired makes each shot eject one case. animRun is set only here, so opening an unfired
  // barrel leaves it free to close at once.
  if (triggerS::fired) {
    start_routine(Shell_Out());
    animRun = true;
    triggerS::fired = false;
  }
  start_routine(Shake());
}

void barrelS::close() {
  // The loaded round stays visible for 0.35 s while the barrel shuts over it.
  if (DragObject::grIn) start_routine(gPartWait());
  generic::play_state(BA.get(), "BarrelClosed");
  launcher::place_rain(world(), RainGO.get(), launcher::Rain::closed);
  start_routine(Shake2());
  start_routine(ZatvoriOtv());
  generic::one_shot(sr2.get(), barOpen);
  barOpened = false;
}

// The barrel clip and the rain position wait for the opening jolt, about 0.07 s in, although
// barOpened is already true.
scene::Routine barrelS::Shake() {
  co_await scene::wait_seconds(0.012f);
  tilt(-8, 0.22f);
  co_await scene::wait_seconds(0.01f);
  swing(-70, 0.04f);
  co_await scene::wait_seconds(0.05f);
  tilt(0, 0.14f);
  generic::play_state(BA.get(), "BarrelOpen");
  generic::one_shot(sr2.get(), barOpen);
  launcher::place_rain(world(), RainGO.get(), launcher::Rain::open);
  co_await scene::wait_seconds(0.12f);
  co_await RingSettles(1);
}

// Shared by close() and by Shell_Out(), which uses it as the jolt before the case comes out.
scene::Routine barrelS::Shake2() {
  co_await scene::wait_seconds(0.15f);
  tilt(5, 0.12f);
  swing(70, 0.04f);
  co_await scene::wait_seconds(0.08f);
  tilt(0, 0.1f);
  co_await scene::wait_seconds(0.09f);
  co_await RingSettles(-1);
}

// The ring swings back and forth less and less: towards `side` first.
scene::Routine barrelS::RingSettles(float side) {
  // For side 1 the targets run 55, -30, 10, 0; for side -1 the first three change sign.
  swing(55 * side, 0.04f);
  co_await scene::wait_seconds(0.17f);
  swing(-30 * side, 0.04f);
  co_await scene::wait_seconds(0.17f);
  swing(10 * side, 0.04f);
  co_await scene::wait_seconds(0.13f);
  swing(0, 0.03f);
}

// The opener follows 0.15 s after the barrel starts to close, together with the first tilt of
// Shake2().
scene::Routine barrelS::ZatvoriOtv() {
  co_await scene::wait_seconds(0.15f);
  generic::play_state(otvA.get(), "otvZatv");
}

scene::Routine barrelS::gPartWait() {
  co_await scene::wait_seconds(0.35f);
  generic::show_sprite(world().find(DragObject::kLoadedPartName), false);
}

// The fired case comes out 0.95 s after opening; the barrel listens again
// 2.48 s after opening.
scene::Routine barrelS::Shell_Out() {
  co_await scene::wait_seconds(0.7f);
  start_routine(Shake2());
  co_await scene::wait_seconds(0.25f);
  generic::play(generic::part<scene::AnimationPlayer>(world(), kCaseName), "GranIzlazi");
  co_await scene::wait_seconds(0.03f);
  generic::one_shot(sr2.get(), grenadeOut);
  co_await scene::wait_seconds(0.4f);
  // The fourth shot, or the seventh with unlimited ammunition, reaches the limit, and P starts
  // again from 0. The check runs only when a fired case is ejected.
  if (triggerS::P >= (main_init::_unlimitAmmo ? 7 : 4)) {
    main_init::SarzerReklama();
    triggerS::P = 0;
  }
  co_await scene::wait_seconds(0.6f);
  generic::play(generic::part<scene::AnimationPlayer>(world(), kCaseName), "GranSpawn");
  if (sr2) {
    // The pitch is read just before the fall sound, so it follows the stage's setting at that
    // moment.
    sr2->set_pitch(stage_pitch(world()));
    sr2->play_one_shot(Grenade_Fall);
  }
  co_await scene::wait_seconds(0.5f);
  animRun = false;
}

// Brings the clips and rain back in line with barOpened, which outlives a disabled object because
// it is static. It is read after the waits, so a change made in those frames counts.
scene::Routine barrelS::MatchOnEnable() {
  co_await scene::next_frame();
  generic::play_state(BA.get(), barOpened ? "BarrelOpen" : "BarrelClosed");
  co_await scene::next_frame();
  generic::play_state(otvA.get(), "otvZatv");
  launcher::place_rain(world(), RainGO.get(), barOpened ? launcher::Rain::open : launcher::Rain::closed);
}

}  // namespace gb
