// trigger_script_m203.cpp: launching the grenade and keeping the next one ready.
#include "weapons/muzzle/trigger_script_m203.h"

#include "scene/world.h"
#include "stage/stage_settings.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/muzzle/granade_script.h"
#include "weapons/muzzle/launcher_parts.h"
#include "weapons/muzzle/m203_reload.h"

namespace gb {

// Turns a held pointer into launches and keeps a grenade copy on the stage. on_hover spaces the
// tries by fireRate and calls shot only while the static flags of m203_reload and granade_script
// allow it. shot clears the loaded flag and starts the routines for the later explosion and the
// recoil. Apart from that, update starts a Search each frame, and each one looks for a copy after
// its own wait.
void trigger_script_m203::on_enable() { bta = generic::part<scene::AnimationPlayer>(world(), "MasterParent"); }

void trigger_script_m203::on_start() {
  P = 0;
  fired = false;
  launcher::set_label(world(), false);
  grenade = generic::part<scene::AnimationPlayer>(world(), kObjectName);
  grs = generic::part<scene::AudioSource>(world(), kObjectName);
  make_grenade();
}

void trigger_script_m203::update() { start_routine(Search()); }

void trigger_script_m203::make_grenade() {
  scene::World& w = world();
  scene::GameObject* anchor = w.find("MasterParent_drag");
  if (!granade || !anchor) return;
  const scene::Vec3 offset = launcher::wide(w) ? scene::Vec3{3.211f, -2.639f, 0} : scene::Vec3{1.8f, -1.45f, 0};
  scene::Vec3 at = anchor->position() + offset;
  at.z = 0;
  scene::GameObject& copy = w.instantiate(granade, at, scene::Quat::axis_angle({0, 0, 1}, -180));
  copy.set_parent(w.find(kHolderName), true);
  // Set after parenting, so the local scale ends at 1 whatever the change of parent did to it.
  copy.set_local_scale({1, 1, 1});
}

void trigger_script_m203::on_hover() {
  scene::World& w = world();
  if (!w.input().pointer_held() || !(w.time().time > nextFire)) return;
  nextFire = w.time().time + fireRate;
  if (!pressed) {
    pressed = true;
    generic::play_back(grenade.get(), "trigger_back", 1);
    // One click per true entry: with the barrel shut, fired set and nothing loaded, the list is
    // true, false, true and gives two clicks.
    for (bool refused : {fired, m203_reload::m203_reloaded, !granade_script::granade_loaded})
      if (refused) generic::one_shot(grs.get(), Locked);
  }
  if (!m203_reload::m203_reloaded && granade_script::granade_loaded) shot();
}

void trigger_script_m203::on_release() {
  generic::play_forward(grenade.get(), "trigger_back", -1);
  pressed = false;
}

void trigger_script_m203::shot() {
  scene::World& w = world();
  launcher::muzzle_flash_and_effects(object(), "trigger_script_m203.shot_effects");
  if (scene::AudioSource* a = grs.get()) {
    a->output = surroundings_group();
    weapons::play_varied(a, launcher::take(w, Grenade_Launch, Grenade_LaunchTakes, lastTake), kLaunchPitch * stage_pitch(w));
  }
  ++P;
  launcher::set_label(w, false);
  generic::show_sprite(w.find(granade_script::kCopyName), false);
  fired = true;
  start_routine(Search());
  start_routine(Wait());
  start_routine(WaitAnim());
  // Keeps a held pointer from launching again: the next try in on_hover, 0.15 s later by default,
  // finds nothing loaded.
  granade_script::granade_loaded = false;
}

scene::Routine trigger_script_m203::Search() {
  co_await scene::wait_seconds(kSearchSeconds);
  // Looked up after the wait, because many searches overlap; those that resume once a copy is
  // there place nothing.
  if (!world().find(granade_script::kCopyName)) make_grenade();
}

// The distant explosion.
scene::Routine trigger_script_m203::Wait() {
  co_await scene::wait_seconds(kExplosionDelay);
  if (scene::AudioSource* a = grs.get()) {
    // The explosion uses the same source as the launch, so clip and pitch are both replaced before
    // it plays.
    a->clip = Grenade_Explode;
    a->set_pitch(0.7f * stage_pitch(world()));
    a->play();
  }
}

scene::Routine trigger_script_m203::WaitAnim() {
  generic::play_rewound(bta.get(), kRecoilClip, 6);
  co_await scene::wait_seconds(0.07f);
  if (scene::AnimationPlayer* p = bta.get()) {
    if (scene::AnimState* s = p->state(kRecoilClip)) {
      s->speed = -3.7f;
      // A negative speed runs the clip towards its start, so it has to begin at the end.
      s->set_normalized_time(1);
    }
    p->play(kRecoilClip);
  }
}

}  // namespace gb
