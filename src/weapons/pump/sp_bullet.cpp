// sp_bullet.cpp: loading a loose shell into the tube.
#include "weapons/pump/sp_bullet.h"

#include "scene/animation.h"
#include "scene/world.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/pump/pump_parts.h"
#include "weapons/pump/spas_bullets.h"

namespace gb {

namespace {
constexpr float kLoadSpeed = 2;
constexpr float kSoundDelay = 0.15f, kFlight = 1;
}  // namespace

// A shell that was flying when the stage was left never landed.
void sp_bullet::on_start() { wn_shell_anim_run = false; }

void sp_bullet::on_release() {
  scene::World& w = world();
  scene::GameObject* copy = w.find(pump::kShellCopy);
  auto* player = copy ? copy->get<scene::AnimationPlayer>() : nullptr;
  if (!player || spas_bullets::full_sp || wn_shell_anim_run) return;
  generic::play_back(player, "sp_bullet_anim", kLoadSpeed);
  start_routine(Shake());
  wn_shell_anim_run = true;
  // The shell's object ends with its clip, so the flight is timed by the
  // counter, which stays.
  if (spas_bullets* c = spas_bullets::on_stage(w)) {
    c->inc_bulets_spas();
    c->start_routine(Shell_Load(w, copy, Shells_In));
  } else {
    start_routine(Shell_Load(w, copy, Shells_In));
  }
}

scene::Routine sp_bullet::Shake() {
  co_await scene::wait_seconds(0.09f);
  generic::tilt(-1, 0.18f);
  co_await scene::wait_seconds(0.13f);
  generic::tilt(0, 0.1f);
}

scene::Routine sp_bullet::Shell_Load(scene::World& w, scene::GameObject* copy, scene::AudioClipPtr clip) {
  co_await scene::wait_seconds(kSoundDelay);
  if (w.find(pump::kShellCopy) == copy) generic::one_shot(copy->get<scene::AudioSource>(), clip);
  co_await scene::wait_seconds(kFlight);
  wn_shell_anim_run = false;
}

void sp_bullet::UnistiME() { world().destroy(&object()); }

}  // namespace gb
