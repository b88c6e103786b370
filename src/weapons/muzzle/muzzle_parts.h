// muzzle_parts.h: what the muzzle-loaders' scripts share beyond the
// launchers' pieces (the wide-screen test, the single-round label, a shot
// take that never repeats the last one, the flash with the shot effects):
// a pitch that follows the game speed, a particle system beside the
// trigger, and dragging a loose item under the finger.
#pragma once

#include "scene/audio_source.h"
#include "scene/camera.h"
#include "scene/object.h"
#include "scene/particle_emitter.h"
#include "scene/world.h"
#include "stage/stage_settings.h"
#include "weapons/muzzle/launcher_parts.h"

namespace gb::muzzle {

using launcher::kRainName;
using launcher::muzzle_flash_and_effects;
using launcher::set_label;
using launcher::take;
using launcher::wide;

// A pitch as the scripts give it, slowed with the game like every sound of the stage.
inline float speed_pitch(const scene::World& w, float pitch) { return pitch * stage_pitch(w); }

// Plays `clip` once on `a` at `pitch` (times the game speed's factor).
inline void play_at(scene::AudioSource* a, const scene::AudioClipPtr& clip, float pitch) {
  if (!a || !clip) return;
  a->set_pitch(speed_pitch(a->world(), pitch));
  a->play_one_shot(clip);
}

// Plays the particle system of the child `name` of `trigger`'s parent.
inline void play_sibling(const scene::GameObject& trigger, const char* name) {
  scene::GameObject* p = trigger.parent();
  scene::GameObject* o = p ? p->find(name) : nullptr;
  if (auto* e = o ? o->get<scene::ParticleEmitter>() : nullptr) e->play();
}

// Holds `item` under the finger, `distance` - 1.5 in front of the camera.
inline void drag_to_pointer(scene::GameObject& item, float distance) {
  scene::World& w = item.world();
  scene::Camera* cam = w.main_camera();
  if (!cam) return;
  scene::Vec3 p = cam->screen_to_world(w.input().pointer_position());
  p.z = cam->object().position().z + distance - 1.5f;
  item.set_position(p);
}

}  // namespace gb::muzzle
