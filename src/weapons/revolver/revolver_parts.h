// revolver_parts.h: small helpers the revolver's scripts share: a sound
// played at the stage pitch, the muzzle effects of a shot, a scene object's
// animator state, and the sprite tints of a chamber.
#pragma once

#include <vector>

#include "scene/math.h"
#include "scene/resources_types.h"
#include "stage/stage_settings.h"

namespace scene {
class Animator;
class AudioSource;
class GameObject;
class ParticleEmitter;
class Script;
class World;
}  // namespace scene

namespace gb::revolver {

// A round seen in its chamber: loaded (white) and fired (grey).
inline constexpr scene::Color kLoadedTint{1, 1, 1, 1};
inline constexpr scene::Color kFiredTint{0.5f, 0.5f, 0.5f, 1};

// Plays a source's clip at `pitch` times the stage pitch.
void play_at(scene::AudioSource* a, float pitch);

// Plays `state` on the animator of the active object `name`, when both exist.
void play_on(scene::World& w, const char* name, const char* state);

// Tints the sprite of an object (nothing when it has none).
void tint(scene::GameObject* o, scene::Color c);

// The muzzle effects of a shot, for a script on the trigger: the particle
// emitter "eff_pucaj" beside the script's object plays (showing one of
// `flashes` when there are any), `smoke` puffs when given, and the shot
// effects of the application (count, vibration, camera flash) run; a
// failure of the host is logged and goes no further.
void muzzle_effects(scene::Script& s, const std::vector<scene::SpritePtr>& flashes, scene::ParticleEmitter* smoke);
// The smoke puffed at the muzzle by each shot.
void muzzle_smoke(scene::ParticleEmitter* smoke);

}  // namespace gb::revolver
