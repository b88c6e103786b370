// rifleRotate.cpp: upright for loading, horizontal for firing.
#include "weapons/muzzle/rifleRotate.h"

#include "scene/world.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/muzzle/DragBarut.h"
#include "weapons/muzzle/DragBall.h"
#include "weapons/muzzle/muzzle_parts.h"
#include "weapons/muzzle/sipkaFlint.h"

namespace gb {

// Toggles the musket between lying and upright and moves the rain object to match. ReloadBack
// first checks the static flags of the flask, ball and ramrod scripts, then plays the turn and
// flips musketRot, which the ramrod and trigger scripts read. Both directions end in place_rain,
// directly when the rifle goes upright and through a delayed routine when it goes back.
void rifleRotate::on_enable() {
  aud = object().get<scene::AudioSource>();
  RainGO = world().find(muzzle::kRainName);
  start_routine(PlaceAfterFrame());
}

void rifleRotate::on_start() {
  musketRot = false;
  place_rain(false);
}

// Waiting for the end of the frame lets this read musketRot after changes made earlier in the
// frame, such as the reset in on_start.
scene::Routine rifleRotate::PlaceAfterFrame() {
  co_await scene::end_of_frame();
  place_rain(musketRot);
}

void rifleRotate::ReloadBack() {
  if (DragBarut::animRun) return;
  scene::Animator* a = object().get<scene::Animator>();
  if (musketRot) {
    if (sipkaFlint::animRun) return;
    if (DragBall::zrnoIn && !sipkaFlint::rodRammed) {
      world().send_message(DragBarut::kObjectName, "PozHelp");
      return;
    }
    generic::play_state(a, "RifleBack");
    muzzle::play_at(aud.get(), rotateInverse, 1);
    musketRot = false;
    start_routine(VratiRotaciju());
  } else {
    generic::play_state(a, "RifleRotate");
    muzzle::play_at(aud.get(), rotate, 1);
    musketRot = true;
    place_rain(true);
  }
}

// The rain keeps its upright placement for the first part of the turn back.
scene::Routine rifleRotate::VratiRotaciju() {
  co_await scene::wait_seconds(muzzle::wide(world()) ? 0.3f : 0.22f);
  place_rain(false);
}

void rifleRotate::place_rain(bool upright) {
  scene::GameObject* rain = RainGO.get();
  if (!rain) return;
  struct Placement {
    scene::Vec3 position, rotation;
  };
  // [upright][tarvel][wide]
  static constexpr Placement kPlaces[2][2][2] = {
      {{{{4.77f, -0.53f, -6.3f}, {0, 18.7f, 0}}, {{3.2f, -0.89f, -16.9f}, {0, 38.2f, 0}}},
       {{{4.25f, -0.04f, -6.38f}, {0, 15, 0}}, {{-1.78f, -0.02f, -15.46f}, {0.3f, 330, 0}}}},
      {{{{5.88f, -9.64f, -10}, {0, 0, 87}}, {{3.18f, -4.24f, -25}, {275, 90, 180}}},
       {{{5.78f, -12, -10}, {11.45f, 0, 90.4f}}, {{2.22f, -3.59f, -25}, {270, 270, 0}}}}};
  // For example, upright, no tarvel and wide select kPlaces[1][0][1]: position (3.18, -4.24, -25),
  // rotation (275, 90, 180).
  const Placement& p = kPlaces[upright ? 1 : 0][tarvel ? 1 : 0][muzzle::wide(world()) ? 1 : 0];
  rain->set_local_position(p.position);
  rain->set_local_euler(p.rotation);
}

}  // namespace gb
