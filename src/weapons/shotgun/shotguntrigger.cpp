// shotguntrigger.cpp: trigger pulls, the shot, the dry clicks, the tube's
// round sprites and the placement of the stage's rain.
#include "weapons/shotgun/shotguntrigger.h"

#include <exception>

#include "scene/animator.h"
#include "scene/log.h"
#include "scene/world.h"
#include "shell/_initScript_globalVar.h"
#include "stage/main_init.h"
#include "stage/stage_settings.h"
#include "weapons/generic/bulletsNo.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/generic/mguntrigger.h"
#include "weapons/muzzle/DragObject.h"
#include "weapons/shotgun/gizmoShotgun.h"
#include "weapons/shotgun/orozShotgun.h"
#include "weapons/shotgun/swipeLockShotgun.h"
#include "weapons/shot_take.h"

namespace gb {

namespace {
constexpr int kSmokeParticles = 14;
constexpr float kChainsawPitch = 1.3f;

// Where "RainGO" goes, by model and screen: its turn about y and local position.
struct RainPlacement {
  // The only turn kept: place_rain sets the other two angles to zero.
  float y;
  scene::Vec3 position;
};
RainPlacement rain_placement(bool chainsaw, bool wide) {
  if (chainsaw) return wide ? RainPlacement{33.5f, {3.85f, -0.69f, -15.4f}} : RainPlacement{195.4f, {9.67f, -0.35f, -30}};
  return wide ? RainPlacement{217.1f, {11.6f, -0.76f, -24.13f}} : RainPlacement{340, {-4.85f, -0.42f, -12.64f}};
}
// Goes to set_position, while a RainPlacement goes to set_local_position, so the two kinds of
// coordinates can't be swapped.
constexpr scene::Vec3 kBureRainPosition{-30, 30, 30};
}  // namespace

void shotguntrigger::describe(scene::ScriptClass<shotguntrigger>& c) {
  c.field("fireRate", &shotguntrigger::fireRate)
      .field("lockFree", &shotguntrigger::lockFree)
      .field("GunShot", &shotguntrigger::GunShot)
      .field("GunShotVariants", &shotguntrigger::GunShotVariants)
      .field("FlashSprites", &shotguntrigger::FlashSprites)
      .field("Locked", &shotguntrigger::Locked)
      .field("LockedReleased", &shotguntrigger::LockedReleased)
      .field("c6_12", &shotguntrigger::c6_12)
      .field("Chainsaw", &shotguntrigger::Chainsaw)
      .field("Transp", &shotguntrigger::Transp)
      .field("SemiAuto", &shotguntrigger::SemiAuto)
      .field("Oroz", &shotguntrigger::Oroz)
      .message("BulletsOn", &shotguntrigger::BulletsOn)
      .message("BulletsOff", &shotguntrigger::BulletsOff)
      .message("trigger_back", &shotguntrigger::trigger_back)
      .message("trigger_fwd", &shotguntrigger::trigger_fwd)
      .message("ShellsAnim", &shotguntrigger::ShellsAnim)
      .message("BulletsAnim", &shotguntrigger::BulletsAnim)
      .statics([] {
        Shooted = pressed = false;
        P = 0;
      });
}

// ---- helpers ------------------------------------------------------------

scene::ParticleEmitter* shotguntrigger::sibling_emitter(const char* name) const {
  // Searches under the trigger's parent, so the emitter belongs to the same weapon. The result is
  // null when the parent, the named object or its emitter is absent, and callers must test it.
  scene::GameObject* p = object().parent();
  scene::GameObject* o = p ? p->find(name) : nullptr;
  return o ? o->get<scene::ParticleEmitter>() : nullptr;
}

// Called from both on_enable and on_start. The placement is absolute, not an offset, so a second
// call on the same screen doesn't shift the rain further.
void shotguntrigger::place_rain() {
  scene::World& w = world();
  if (scene::GameObject* rain = w.find("RainGO")) {
    StartRainRot = rain->euler().z;
    const RainPlacement p = rain_placement(Chainsaw, stage_wide_screen(w));
    rain->set_local_euler({0, p.y, 0});
    rain->set_local_position(p.position);
    RainGO = rain;
  }
  if (scene::GameObject* bure = w.find("BureRain")) bure->set_position(kBureRainPosition);
}

void shotguntrigger::show_tube(bool shown) {
  // MetakIn is filled in on_start only when Transp is set, so without it there is nothing to show
  // or hide.
  if (!Transp) return;
  for (const scene::Ref& r : MetakIn) generic::show_sprite(r, shown);
}

// ---- engine events ------------------------------------------------------

void shotguntrigger::on_enable() {
  place_rain();
  // The weapon's own safety flag: a weapon without a safety lever is never
  // left locked by the shotgun shown before it.
  if (lockFree) swipeLockShotgun::locked = false;
  scene::World& w = world();
  CauraEff = generic::part<scene::ParticleEmitter>(w, "Caure");
  MetakEff = generic::part<scene::ParticleEmitter>(w, "Meci");
  SmokeEff = generic::part<scene::ParticleEmitter>(w, "Smoke");
  bta = generic::part<scene::AnimationPlayer>(w, main_init::kHolderName);
  cauraGO = w.find(mguntrigger::kCaseSpriteName);
  anim = object().get<scene::AnimationPlayer>();
  aud = object().get<scene::AudioSource>();
}

void shotguntrigger::on_start() {
  bulFired = 0;
  P = 0;
  // The sprite names count from 1 and the array from 0: i = 0 takes "MetakT1" and i = 3 takes
  // "MetakT4".
  if (Transp)
    for (int i = 0; i < shotgun::kTubeRounds; ++i)
      MetakIn[static_cast<std::size_t>(i)] = world().find(shotgun::tube_round_name(i + 1));
  Shooted = false;
  generic::show_sprite(cauraGO, false);
  place_rain();
}

void shotguntrigger::on_hover() {
  scene::World& w = world();
  // Leaves before nextFire is touched, so a finger working the action, the lever or the loader
  // doesn't use up a firing interval.
  if (gizmoShotgun::prstDole || swipeLockShotgun::prstDole || DragObject::prstDole) return;
  if (!w.input().pointer_held()) return;
  if (!(w.time().time > nextFire)) return;
  // The interval is spent on the try, not on the shot: a try at 10.00 s with fireRate 0.12 holds
  // off the next until after 10.12 s, even if Shot() refuses.
  nextFire = w.time().time + fireRate;

  // A model with a hammer fires only from full cock, whatever the mode.
  const bool hammer_up = !Oroz || orozShotgun::cocked;
  // Without SemiAuto a held trigger keeps trying, so it fires once the action has been closed on a
  // fresh round.
  if (!SemiAuto) {
    if (hammer_up) Shot();
  } else if (!opalio_single_ne_pucaj_vise && hammer_up) {
    // Set before Shot() and whatever it returns, so a refused try also uses up the pull until
    // on_release clears the flag.
    opalio_single_ne_pucaj_vise = true;
    Shot();
  }

  // What follows runs once per pull, while the firing part above repeats at each interval.
  if (pressed) return;
  pressed = true;
  generic::play(anim.get(), "trigger_back");
  if (Oroz) {
    // hammer_up was read before this point, so dropping the hammer doesn't affect the try just
    // made. It does stop later ones in the same pull until the hammer is cocked again.
    if (orozShotgun::cocked) {
      generic::play_state(generic::part<scene::Animator>(w, kHammerName), "orozDeCockF");
      orozShotgun::cocked = false;
    } else {
      generic::one_shot(aud.get(), Locked);
    }
  }
  // One dry click for each reason the pull cannot fire (tested after the
  // shot, so a shot that has just emptied the chamber clicks under it).
  for (bool why : {!gizmoShotgun::OnceReloaded, gizmoShotgun::reloaded, bulletsNo::Bullets == 0,
                   swipeLockShotgun::locked})
    if (why) generic::one_shot(aud.get(), Locked);
}

void shotguntrigger::on_release() {
  generic::one_shot(aud.get(), LockedReleased);
  if (pressed) {
    generic::play(anim.get(), "trigger_idle");
    pressed = false;
  }
  // Cleared outside the test above, so a release rearms a SemiAuto weapon even if pressed was
  // already reset elsewhere.
  opalio_single_ne_pucaj_vise = false;
}

// ---- the shot -----------------------------------------------------------

bool shotguntrigger::Shot() {
  // All refusals come before the first effect, so a refused shot changes no state and makes no
  // sound here. reloaded and MaxLeftPos cover an action not yet closed, even with a round picked
  // up.
  if (!gizmoShotgun::OnceReloaded || gizmoShotgun::reloaded || gizmoShotgun::MaxLeftPos || bulletsNo::Bullets <= 0 ||
      swipeLockShotgun::locked)
    return false;
  scene::World& w = world();
  generic::play(anim.get(), "trigger_back");
  shot_sound();
  if (scene::ParticleEmitter* flash = sibling_emitter("eff_pucaj")) {
    // With no pictures the emitter keeps its present sprite; indexing the empty vector would be
    // undefined.
    if (!FlashSprites.empty())
      flash->sprite = FlashSprites[static_cast<std::size_t>(w.random().range(0, static_cast<int>(FlashSprites.size())))];
    flash->play();
  }
  generic::emit(SmokeEff.get(), kSmokeParticles);
  ++P;
  // Tells the action that its next opening has a fired shell to eject.
  Shooted = true;
  recoil();
  // An exception from the effects must not leave this method: the lines below would be skipped,
  // OnceReloaded would stay true and the same round could fire again.
  try {
    _initScript_globalVar::a_PucajnEfekti();
  } catch (const std::exception& e) {
    scene::log().warning("shotguntrigger.shot_effects", e.what());
  }
  ++bulFired;
  gizmoShotgun::OnceReloaded = false;
  // The count still includes the round being fired, so 1 means the last one. With max_bullets 6
  // the limit is 6 / 1.5 = 4, so the barrel smokes only if at least 5 shots were fired since the
  // last puff.
  if (bulletsNo::Bullets == 1 && static_cast<float>(bulletsNo::max_bullets) / 1.5f < static_cast<float>(bulFired)) {
    if (scene::ParticleEmitter* s = sibling_emitter("smoke")) s->play();
    bulFired = 0;
  }
  // Comes after the smoke test, which needs the count from before this shot.
  if (!main_init::_unlimitAmmo)
    if (bulletsNo* b = bulletsNo::on_stage(w)) b->dec_bulets();
  return true;
}

// One take of the shot, never the one before, with its own few per cent of
// pitch and level, in the surroundings' mixer group; the Chainwas 500 plays
// it higher.
void shotguntrigger::shot_sound() {
  if (!aud) return;
  scene::World& w = world();
  // Set for each shot, as the source also serves the trigger's clicks and its level may have been
  // changed.
  aud->set_volume(1);
  aud->output = surroundings_group();  // the forest's or the city's reverb
  // The two pitch factors multiply: a stage pitch of 0.5 gives the Chainsaw model 0.65.
  weapons::play_varied(aud.get(), weapons::next_take(w, GunShot, GunShotVariants, lastTake),
                       (Chainsaw ? kChainsawPitch : 1.0f) * stage_pitch(w));
}

void shotguntrigger::recoil() {
  // c6_12 is tested first and wins if both model flags are set.
  if (c6_12) {
    generic::play_rewound(bta.get(), "C6_12recoil", 0.7f);
  } else if (Chainsaw) {
    generic::play_rewound(bta.get(), "Chainsaw_recoil", 1);
  } else {
    generic::play_rewound(bta.get(), "recoil", 1);
  }
}

// ---- called by name -------------------------------------------------------

void shotguntrigger::BulletsOn() { show_tube(true); }
void shotguntrigger::BulletsOff() { show_tube(false); }
// Moves the trigger part only: neither this nor trigger_fwd sets pressed or tries a shot.
void shotguntrigger::trigger_back() { generic::play_back(anim.get(), "trigger_back", 3); }
// Uses the same clip with a negative speed, so the trigger returns along the path it came by.
void shotguntrigger::trigger_fwd() { generic::play_forward(anim.get(), "trigger_back", -2.5f); }
// One particle per call, so the sender calls once for each shell; BulletsAnim does the same for
// live rounds.
void shotguntrigger::ShellsAnim() { generic::emit(CauraEff.get(), 1); }
void shotguntrigger::BulletsAnim() { generic::emit(MetakEff.get(), 1); }

}  // namespace gb
