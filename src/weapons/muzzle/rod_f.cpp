// rod_f.cpp: ramming the flintlock.
#include "weapons/muzzle/rod_f.h"

#include "scene/world.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/muzzle/bullet_in_f.h"

namespace gb {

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
  if (bullet_in_f::kugla_ulazi) napunjen = true;
}

scene::Routine rod_f::Wait() {
  co_await scene::wait_seconds(0.4f);
  generic::one_shot(aks.get(), loading);
  co_await scene::wait_seconds(0.1f);
  generic::tilt(1.5f, 0.2f);
  co_await scene::wait_seconds(0.15f);
  generic::tilt(0, 0.2f);
  co_await scene::wait_seconds(0.15f);
  generic::tilt(1.5f, 0.2f);
  co_await scene::wait_seconds(0.15f);
  generic::tilt(0, 0.2f);
  co_await scene::wait_seconds(0.25f);
  filled_2 = true;
  anim_run = false;
}

scene::Routine rod_f::Wait2() {
  co_await scene::wait_seconds(0.38f);
  generic::one_shot(aks.get(), loading);
  generic::tilt(1, 0.2f);
  co_await scene::wait_seconds(0.2f);
  generic::tilt(0, 0.2f);
  co_await scene::wait_seconds(0.15f);
  generic::tilt(1, 0.2f);
  co_await scene::wait_seconds(0.15f);
  generic::tilt(0, 0.2f);
  co_await scene::wait_seconds(0.25f);
  anim_run = false;
}

}  // namespace gb
