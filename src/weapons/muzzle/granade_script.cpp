// granade_script.cpp: loading the grenade by a tap.
#include "weapons/muzzle/granade_script.h"

#include "scene/animation.h"
#include "scene/collider.h"
#include "scene/world.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/muzzle/launcher_parts.h"
#include "weapons/muzzle/m203_reload.h"

namespace gb {

// A release on an unloaded grenade either clicks, when the barrel is shut, or starts two routines
// side by side. SoundGr marks the round loaded at 0.1 s, and Loading ends the insertion at 0.35 s.
// Both flags are static, so the start of a new copy resets them for the barrel script too.
void granade_script::on_start() {
  anim_run = false;
  granade_loaded = false;
}

void granade_script::on_release() {
  if (granade_loaded) return;
  if (!m203_reload::m203_reloaded) {
    generic::one_shot(object().get<scene::AudioSource>(), Locked);
    return;
  }
  generic::play(object().get<scene::AnimationPlayer>(), "granade_in");
  // Keeps m203_reload from moving the barrel until Loading clears it.
  anim_run = true;
  start_routine(SoundGr());
  start_routine(Loading());
}

void granade_script::UnistiME() { world().destroy(&object()); }

scene::Routine granade_script::SoundGr() {
  co_await scene::wait_seconds(0.1f);
  generic::one_shot(object().get<scene::AudioSource>(), Grenade_In);
  granade_loaded = true;
  launcher::set_label(world(), true);
}

scene::Routine granade_script::Loading() {
  co_await scene::wait_seconds(0.35f);
  granade_loaded = true;
  anim_run = false;
  if (auto* c = generic::part<scene::Collider2D>(world(), kCopyName)) c->set_enabled(false);
}

}  // namespace gb
