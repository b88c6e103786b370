// revolver_parts.cpp: sounds, animator states, tints and muzzle effects of
// the revolver's scripts.
#include "weapons/revolver/revolver_parts.h"

#include <algorithm>
#include <exception>

#include "scene/animator.h"
#include "scene/audio_source.h"
#include "scene/log.h"
#include "scene/object.h"
#include "scene/particle_emitter.h"
#include "scene/script.h"
#include "scene/sprite_renderer.h"
#include "scene/world.h"
#include "shell/_initScript_globalVar.h"
#include "stage/main_init.h"

namespace gb::revolver {

namespace {
// Carries out the small sound, animation, tint and muzzle steps that the revolver's scripts share.
// Each helper passes over an absent object or component, so callers need not test for one first.
// muzzle_effects joins several steps in a row: flash, smoke, then the application's shot effects.
constexpr int kSmokePuffs = 10;
}

void play_at(scene::AudioSource* a, float pitch) {
  if (!a) return;
  a->set_pitch(pitch * stage_pitch(a->object().world()));
  a->play();
}

void play_on(scene::World& w, const char* name, const char* state) {
  if (scene::GameObject* o = w.find(name))
    if (auto* a = o->get<scene::Animator>()) a->play(state);
}

void tint(scene::GameObject* o, scene::Color c) {
  if (!o) return;
  if (auto* sr = o->get<scene::SpriteRenderer>()) sr->color = c;
}

void muzzle_smoke(scene::ParticleEmitter* smoke) {
  if (smoke) smoke->emit(kSmokePuffs);
}

void muzzle_effects(scene::Script& s, const std::vector<scene::SpritePtr>& flashes, scene::ParticleEmitter* smoke) {
  // The emitter is searched for from the parent, as it sits beside the script's object. Without a
  // parent there is no flash, but the smoke and the shot effects still follow.
  scene::GameObject* parent = s.object().parent();
  scene::GameObject* eff = parent ? parent->find("eff_pucaj") : nullptr;
  if (auto* e = eff ? eff->get<scene::ParticleEmitter>() : nullptr) {
    // With no pictures the emitter keeps the sprite it already has.
    if (!flashes.empty())
      e->sprite = flashes[static_cast<std::size_t>(s.object().world().random().range(0, static_cast<int>(flashes.size())))];
    e->play();
  }
  muzzle_smoke(smoke);
  // Runs last, so flash and smoke are already started if it throws. Exceptions not derived from
  // std::exception still pass to the caller.
  try {
    _initScript_globalVar::a_PucajnEfekti();
  } catch (const std::exception& e) {
    scene::log().warning("revolver.shot_effects", e.what());
  }
}

}  // namespace gb::revolver
