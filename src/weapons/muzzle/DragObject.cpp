// DragObject.cpp: loading a round by drag or by button.
#include "weapons/muzzle/DragObject.h"

#include "scene/animator.h"
#include "scene/camera.h"
#include "scene/collider.h"
#include "scene/object.h"
#include "scene/world.h"
#include "stage/main_init.h"
#include "weapons/generic/bulletsNo.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/muzzle/barrelS.h"
#include "weapons/muzzle/launcher_parts.h"
#include "weapons/muzzle/triggerS.h"
#include "weapons/shotgun/shotgun_flags.h"

namespace gb {

// Loads a round by drag or button into either a break-action barrel or a tube, with FlarePistol
// choosing the rules. Both inputs ask allowed() or the same barrel conditions, then insert()
// starts the clip, counts the round where a counter exists and sets animRun. AnimatorOff() ends
// the movement; for the launcher, ShowgParts must also arrive before grIn marks the barrel as
// loaded.
void DragObject::find_parts() {
  grA = object().get<scene::AudioSource>();
  anim = object().get<scene::AnimationPlayer>();
}

// With unlimited ammunition an empty tube starts with one round. The
// break-action barrel has no round counter and is left alone.
void DragObject::top_up_unlimited() {
  if (!main_init::_unlimitAmmo) return;
  bulletsNo* counter = bulletsNo::on_stage(world());
  if (counter && bulletsNo::Bullets == 0) counter->set_bulets(1);
}

void DragObject::on_enable() {
  animRun = false;
  MousePress = false;
  find_parts();
  play("GranSpawn");
  top_up_unlimited();
}

// Also clears grIn and prstDole, which on_enable() leaves alone, so enabling the object again
// doesn't by itself unload the barrel.
void DragObject::on_start() {
  animRun = false;
  MousePress = false;
  prstDole = false;
  grIn = false;
  find_parts();
  top_up_unlimited();
}

void DragObject::on_drag() {
  MousePress = true;
  scene::World& w = world();
  if (scene::Camera* cam = w.main_camera()) {
    scene::Vec3 p = cam->screen_to_world(w.input().pointer_position());
    // The depth replaces whatever the screen conversion gave: with distance 20 the round stays
    // 18.5 in front of the camera's z.
    p.z = cam->object().position().z + distance - 1.5f;
    object().set_position(p);
  }
  prstDole = true;
}

void DragObject::on_release() {
  prstDole = false;
  if (entered && allowed())
    insert();
  else
    refuse();
}

void DragObject::on_trigger_enter(scene::Collider2D& other) {
  if (other.object().compare_tag(kTargetTag)) entered = true;
}

void DragObject::on_trigger_exit(scene::Collider2D& other) {
  if (other.object().compare_tag(kTargetTag)) entered = false;
}

// The tube takes one round beyond its capacity when one is chambered. With a capacity of 8, 7
// rounds always leave room, 8 only if OnceReloaded is set, and 9 never.
bool DragObject::allowed() const {
  if (FlarePistol) return barrelS::barOpened && !grIn;
  if (!shotgun_flags::desno) return false;
  const int n = bulletsNo::Bullets, cap = bulletsNo::max_bullets;
  return n < cap || (shotgun_flags::OnceReloaded && n < cap + 1);
}

void DragObject::DodajMetak() {
  prstDole = true;
  if (FlarePistol) {
    // Tests the barrel and trigger movements as well, since a button press can come while either
    // is running.
    if (barrelS::barOpened && !grIn && !animRun && !triggerS::animRun && !barrelS::animRun)
      insert();
    else
      patron_off();
    return;
  }
  if (!animRun && allowed()) {
    insert();
  } else if (!animRun && shotgun_flags::desno) {
    play("GranSpawn");
    patron_off();
  } else {
    patron_off();
  }
}

void DragObject::PrstGore() { prstDole = false; }

void DragObject::ShowgParts() { start_routine(ShowLoaded()); }

void DragObject::insert() {
  if (animRun) {
    patron_off();
    return;
  }
  play(MousePress ? "GranUlazi" : "GranUlazi2");
  start_routine(Sound(MousePress ? 0.12f : cekajZvuk));
  MousePress = false;
  // Counted as the clip starts, so allowed() sees the new total at once.
  if (bulletsNo::on_stage(world())) ++bulletsNo::Bullets;
  entered = false;
  animRun = true;
  start_routine(AnimatorOff());
}

void DragObject::refuse() {
  patron_off();
  if (!FlarePistol) patron_off();
  MousePress = false;
  play("GranSpawn");
}

void DragObject::patron_off() { generic::one_shot(grA.get(), PatronOff); }

void DragObject::play(const char* clip) { generic::play(anim.get(), clip); }

// The gate adds 0.21 s before the sound: a button insertion with the default cekajZvuk sounds
// after 0.86 s, not 0.65 s.
scene::Routine DragObject::Sound(float delay) {
  co_await scene::wait_seconds(delay);
  if (leverAction && world().find(kGateName)) {
    generic::play_state(generic::part<scene::Animator>(world(), kGateName), "gateOpen");
    co_await scene::wait_seconds(0.21f);
    generic::play_state(generic::part<scene::Animator>(world(), kGateName), "gateClosed");
  }
  generic::one_shot(grA.get(), grenadeIn);
}

// Blocks the next insertion for 1.0 s on the launcher, 1.3 s on a lever action and 0.9 s on other
// tubes.
scene::Routine DragObject::AnimatorOff() {
  co_await scene::wait_seconds(0.8f);
  if (FlarePistol)
    co_await scene::wait_seconds(0.1f);
  else if (leverAction)
    co_await scene::wait_seconds(0.4f);
  play("GranSpawn");
  co_await scene::wait_seconds(0.1f);
  animRun = false;
}

// grIn turns true only after this wait, and the next round is refused from then on until it is
// cleared.
scene::Routine DragObject::ShowLoaded() {
  co_await scene::wait_seconds(0.33f);
  grIn = true;
  generic::show_sprite(world().find(kLoadedPartName), true);
  launcher::set_label(world(), true);
  animRun = false;
  entered = false;
}

}  // namespace gb
