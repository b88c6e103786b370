// rod_f.cpp: ramming the flintlock.
#include "weapons/muzzle/rod_f.h"

#include <iterator>

#include "scene/world.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/muzzle/bullet_in_f.h"

namespace gb {

// Runs the ramming of the flintlock as two variants of one routine. A release picks the long or
// the short ramming by filled and filled_2, raises anim_run and starts rock, which plays the
// sound, tilts the weapon through a table and lowers anim_run at the end.
void rod_f::on_enable() {
  ak = generic::part<scene::AnimationPlayer>(world(), kObjectName);
  aks = generic::part<scene::AudioSource>(world(), kObjectName);
}

void rod_f::on_start() {
  filled = filled_2 = false;
  anim_run = false;
}

void rod_f::on_release() {
  if (bullet_in_f::anim_run) return;
  if (!filled) {
    filled = true;
    generic::play(ak.get(), "rod_fill");
    anim_run = true;
    start_routine(Wait());
  } else if (filled_2) {
    generic::play(ak.get(), "rod_fill_2");
    anim_run = true;
    start_routine(Wait2());
  } else {
    return;
  }
  // Set when the ramming starts, not when it ends; trigger_script_f therefore tests anim_run as
  // well before firing. Without the ball the ramming plays but loads nothing.
  if (bullet_in_f::kugla_ulazi) napunjen = true;
}

struct rod_f::Rock {
  float wait, angle;
};

namespace {
using Rock = rod_f::Rock;
constexpr Rock kFirst[] = {{0.1f, 1.5f}, {0.15f, 0}, {0.15f, 1.5f}, {0.15f, 0}};
constexpr Rock kAgain[] = {{0, 1}, {0.2f, 0}, {0.15f, 1}, {0.15f, 0}};
constexpr float kRockEase = 0.2f;
}  // namespace

// With kFirst this takes 0.4 + 0.55 + 0.25 = 1.2 s, with kAgain 0.38 + 0.5 + 0.25 = 1.13 s.
scene::Routine rod_f::rock(const Rock* r, std::size_t count, float before, bool first) {
  co_await scene::wait_seconds(before);
  generic::one_shot(aks.get(), loading);
  for (std::size_t i = 0; i < count; ++i) {
    if (r[i].wait > 0) co_await scene::wait_seconds(r[i].wait);
    generic::tilt(r[i].angle, kRockEase);
  }
  co_await scene::wait_seconds(0.25f);
  if (first) filled_2 = true;
  anim_run = false;
}

scene::Routine rod_f::Wait() { return rock(kFirst, std::size(kFirst), 0.4f, true); }
scene::Routine rod_f::Wait2() { return rock(kAgain, std::size(kAgain), 0.38f, false); }

}  // namespace gb
