// bullet_in_f.cpp: the ball into the flintlock's muzzle.
#include "weapons/muzzle/bullet_in_f.h"

#include "scene/animation.h"
#include "scene/audio_source.h"
#include "scene/world.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/muzzle/muzzle_parts.h"
#include "weapons/muzzle/rod_f.h"

namespace gb {

// A release starts one timed insertion: the waiting copy plays its clip, the sound and the loaded
// label follow at 0.73 s, and anim_run drops at 0.8 s.
void bullet_in_f::on_release() {
  if (!world().find(kBallCopy) || kugla_ulazi || rod_f::anim_run) return;
  start_routine(Ball());
}

scene::Routine bullet_in_f::Ball() {
  scene::World& w = world();
  generic::play(generic::part<scene::AnimationPlayer>(w, kBallCopy), "bullet_in");
  // Set before the first wait, so a second release during the insertion is refused.
  kugla_ulazi = true;
  anim_run = true;
  co_await scene::wait_seconds(0.73f);
  generic::one_shot(generic::part<scene::AudioSource>(w, kBallCopy), ball_in);
  muzzle::set_label(w, true);
  co_await scene::wait_seconds(0.07f);
  anim_run = false;
}

}  // namespace gb
