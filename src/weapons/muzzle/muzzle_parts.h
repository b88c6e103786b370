// muzzle_parts.h: what the muzzle-loaders' scripts share: the wide-screen
// test, the single-round counter label, the pitch that follows the game
// speed, a shot take that never repeats the previous one, the muzzle flash
// and smoke beside the trigger with the global shot effects, and dragging a
// loose item under the finger.
#pragma once

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "scene/audio_source.h"
#include "scene/camera.h"
#include "scene/log.h"
#include "scene/object.h"
#include "scene/particle_emitter.h"
#include "scene/ui.h"
#include "scene/world.h"
#include "shell/_initScript_globalVar.h"

namespace gb::muzzle {

inline constexpr float kWideAspect = 1.55f;
inline constexpr const char* kLabelName = "txt_bullets_num";
inline constexpr const char* kRainName = "RainGO";

inline bool wide(const scene::World& w) { return w.input().aspect() >= kWideAspect; }

// Writes "1/1" (loaded) or "0/1" into the counter label, when there is one.
inline void set_label(scene::World& w, bool loaded) {
  scene::GameObject* o = w.find(kLabelName);
  if (auto* t = o ? o->get<scene::Text>() : nullptr) t->set_text(loaded ? "1/1" : "0/1");
}

// A pitch as the scripts give it, slowed with the game (never below half).
inline float speed_pitch(const scene::World& w, float pitch) {
  return pitch * std::max(w.time().time_scale, 0.5f);
}

// Plays `clip` once on `a` at `pitch` (times the game speed's factor).
inline void play_at(scene::AudioSource* a, const scene::AudioClipPtr& clip, float pitch) {
  if (!a || !clip) return;
  a->set_pitch(speed_pitch(a->world(), pitch));
  a->play_one_shot(clip);
}

// One take of a shot: `first` or one of `more`, never the take played last
// (`last` remembers it between shots).
inline scene::AudioClipPtr pick_take(scene::World& w, const scene::AudioClipPtr& first,
                                     const std::vector<scene::AudioClipPtr>& more, int& last) {
  const int n = static_cast<int>(more.size()) + 1;
  int k = 0;
  if (n > 1 && (last < 0 || last >= n)) {
    k = w.random().range(0, n);
  } else if (n > 1) {
    k = w.random().range(0, n - 1);
    if (k >= last) ++k;
  }
  last = k;
  return k == 0 ? first : more[static_cast<std::size_t>(k - 1)];
}

// Plays the particle system of the child `name` of `trigger`'s parent.
inline void play_sibling(const scene::GameObject& trigger, const char* name) {
  scene::GameObject* p = trigger.parent();
  scene::GameObject* o = p ? p->find(name) : nullptr;
  if (auto* e = o ? o->get<scene::ParticleEmitter>() : nullptr) e->play();
}

// The global shot effects (counted shot, vibration, camera flash); a failure
// inside them is logged and the shot goes on.
inline void shot_effects(const char* who) {
  try {
    _initScript_globalVar::a_PucajnEfekti();
  } catch (const std::exception& e) {
    scene::log().warning(who, e.what());
  }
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
