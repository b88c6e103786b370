// sp_trigger.cpp: pulls, the shot, the recoil and the loose-shell dispenser.
#include "weapons/pump/sp_trigger.h"

#include <exception>

#include "scene/camera.h"
#include "scene/log.h"
#include "scene/world.h"
#include "shell/_initScript_globalVar.h"
#include "stage/stage_settings.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/pump/pump_parts.h"
#include "weapons/pump/sp_reload_right_script.h"
#include "weapons/pump/spas_bullets.h"
#include "weapons/shot_take.h"

namespace gb {

namespace {
// Carries a pull from the held pointer to the shot, and keeps a loose shell on the stage. on_hover
// limits the rate and calls shot, which checks the pump's flags and the count in spas_bullets
// before it marks the chambered shell spent in sp_clicked. That flag blocks further shots until a
// pump stroke clears it. Separately, update starts delayed checks that end in dispense, which
// places a shell only if it finds none.
constexpr float kWideAspect = 1.55f;
constexpr float kCheckDelay = 0.5f;
constexpr float kRecoilOut = 3.8f, kRecoilBack = -1.45f, kRecoilHold = 0.064f;
using pump_t = sp_reload_right_script;
}  // namespace

void sp_trigger::on_enable() {
  anim = object().get<scene::AnimationPlayer>();
  aud = object().get<scene::AudioSource>();
  recoil_player = generic::part<scene::AnimationPlayer>(world(), pump::kRecoilHolder);
}

void sp_trigger::on_start() {
  P = 0;
  sp_clicked = pressed = false;
  dispense();
}

// Each frame schedules one look, half a second later, for the loose shell.
void sp_trigger::update() { start_routine(check_later()); }

scene::Routine sp_trigger::check_later() {
  co_await scene::wait_seconds(kCheckDelay);
  dispense();
}

void sp_trigger::dispense() {
  scene::World& w = world();
  if (w.find(pump::kShellCopy) || !sp_010_bullet) return;
  scene::GameObject* spawn = w.find(pump::kSpawn);
  scene::GameObject* root = w.find(pump::kRoot);
  if (!spawn || !root) return;
  const scene::Camera* cam = w.main_camera();
  // The input's aspect stands in when there is no main camera. A 16:9 view (1.78) counts as wide,
  // a 4:3 view (1.33) does not.
  const bool wide = (cam ? cam->aspect() : w.input().aspect()) >= kWideAspect;
  const scene::Vec3 at = spawn->position() + (wide ? scene::Vec3{-5.15f, -1.75f, 0} : scene::Vec3{-2.7f, -1.0f, 0});
  scene::GameObject& shell = w.instantiate(sp_010_bullet, {at.x, at.y, 0}, scene::Quat::identity(), root);
  const float s = wide ? 1.8f : 1.83f;
  shell.set_local_scale({s, s, s});
}

void sp_trigger::on_hover() {
  scene::World& w = world();
  if (!w.input().pointer_held()) return;
  if (!(w.time().time > nextFire)) return;
  nextFire = w.time().time + fireRate;
  if (!pressed) {
    pressed = true;
    generic::play(anim.get(), "sp_trigger_pull_up");
    // One dry click for each reason the pull cannot fire.
    for (bool why : {sp_clicked, pump_t::reload_part_back_sp, !pump_t::sp_OnceReloaded, spas_bullets::Bullets_SP == 0})
      if (why) generic::one_shot(aud.get(), Locked);
  }
  // Tried on each tick of a held pull, not just the first, so holding on while the pump is worked
  // fires once a shell is chambered.
  shot();
}

void sp_trigger::on_release() {
  pressed = false;
  generic::play(anim.get(), "sp_trigger_pull_off");
  if (pump_t::sp_OnceReloaded) {
    generic::play(anim.get(), "sp_trigger_pull_off");
    pump_t::sp_reloaded = false;
  }
}

bool sp_trigger::shot() {
  if (pump_t::reload_part_back_sp || sp_clicked || !pump_t::sp_OnceReloaded || spas_bullets::Bullets_SP <= 0) return false;
  scene::World& w = world();
  generic::play(anim.get(), "sp_trigger_pull_up");
  if (scene::GameObject* p = object().parent())
    if (scene::GameObject* fx = p->find("eff_pucaj"))
      if (auto* e = fx->get<scene::ParticleEmitter>()) e->play();
  try {
    _initScript_globalVar::a_PucajnEfekti();
  } catch (const std::exception& e) {
    // A failure in the effects is only logged, so the shot still marks the shell spent and lowers
    // the count.
    scene::log().warning("sp_trigger.shot_effects", e.what());
  }
  sp_clicked = true;
  // The counter recomputes full_sp only at a count of five or more; below that, the value set here
  // stands.
  spas_bullets::full_sp = false;
  shot_sound();
  ++P;
  start_routine(recoil());
  // When this takes the count from 1 to 0, the counter's next update clears sp_OnceReloaded while
  // sp_clicked stays true. The back stroke knows the last spent hull by that pair and still throws
  // it out.
  if (spas_bullets* c = spas_bullets::on_stage(w)) c->dec_bulets_spas();
  return true;
}

// One take of the shot, never the one before, with its own few per cent of
// pitch and level, in the surroundings' mixer group.
void sp_trigger::shot_sound() {
  if (!aud) return;
  scene::World& w = world();
  const weapons::ShotVariation v = weapons::vary_shot(w);
  aud->set_pitch(kPitch * stage_pitch(w) * v.pitch);
  aud->set_volume(v.volume);
  aud->output = surroundings_group();
  aud->clip = weapons::next_take(w, GunShot, GunShotVariants, lastTake);
  aud->stop();
  aud->play();
}

scene::Routine sp_trigger::recoil() {
  generic::play_back(recoil_player.get(), "Chainsaw_500_recoil", kRecoilOut);
  co_await scene::wait_seconds(kRecoilHold);
  // The negative speed brings the recoil back, more slowly (1.45) than it went out (3.8).
  generic::play_forward(recoil_player.get(), "Chainsaw_500_recoil", kRecoilBack);
}

}  // namespace gb
