// generic_parts.h: small helpers the generic firearm's scripts share: finding
// a part's components by the part's name, the weapon clips' cross-fade
// convention (one clip serves both directions: "back" from its start at a
// positive speed, "forward" from its end at a negative speed), the tilt of
// the weapon holder, sprites shown and hidden, the audio pitch that follows
// the game speed, the stops of a hand-worked action and the phone-shake test.
#pragma once

#include <string>

#include "scene/animation.h"
#include "scene/animator.h"
#include "scene/audio_source.h"
#include "scene/object.h"
#include "scene/particle_emitter.h"
#include "scene/routine.h"
#include "scene/sprite_renderer.h"
#include "scene/world.h"
#include "stage/shakeRotate.h"

namespace gb::generic {

// A component of the active object of that name; null when either is missing.
template <class T>
T* part(scene::World& w, const char* name) {
  scene::GameObject* o = w.find(name);
  return o ? o->get<T>() : nullptr;
}

// Plays a clip from its start at `speed`, cross-faded in.
inline void play_back(scene::AnimationPlayer* p, const char* clip, float speed) {
  if (!p) return;
  if (scene::AnimState* s = p->state(clip)) {
    s->speed = speed;
    s->set_normalized_time(0);
  }
  p->cross_fade(clip);
}

// Plays a clip from its end at `speed` (negative), cross-faded in.
inline void play_forward(scene::AnimationPlayer* p, const char* clip, float speed) {
  if (!p) return;
  if (scene::AnimState* s = p->state(clip)) {
    s->speed = speed;
    s->set_normalized_time(1);
  }
  p->cross_fade(clip);
}

// Rewinds a clip to its start and plays it alone at `speed`.
inline void play_rewound(scene::AnimationPlayer* p, const char* clip, float speed) {
  if (!p) return;
  if (scene::AnimState* s = p->state(clip)) {
    s->time = 0;
    s->speed = speed;
  }
  p->play(clip);
}

// Plays a clip alone at its current speed.
inline void play(scene::AnimationPlayer* p, const char* clip) {
  if (p) p->play(clip);
}

inline void play_state(scene::Animator* a, const char* state) {
  if (a) a->play(state);
}

inline void one_shot(scene::AudioSource* a, const scene::AudioClipPtr& clip) {
  if (a && clip) a->play_one_shot(clip);
}

inline void emit(scene::ParticleEmitter* e, int count) {
  if (e) e->emit(count);
}

// Shows or hides an object's sprite (its renderer's enabled flag).
inline void show_sprite(scene::GameObject* o, bool shown) {
  if (!o) return;
  if (auto* sr = o->get<scene::SpriteRenderer>()) sr->set_enabled(shown);
}
inline void show_sprite(const scene::Ref& r, bool shown) { show_sprite(r.get(), shown); }

// The tilt a/b of the weapon holder: target angle and easing factor.
inline void tilt(float rotate, float rotateFloat) {
  shakeRotate::rotate = rotate;
  shakeRotate::rotateFloat = rotateFloat;
}

// Sets the pitch of every audio source of the world to the larger of the
// game speed and 0.5.
inline void pitch_all(scene::World& w, float game_speed) {
  const float p = game_speed > 0.5f ? game_speed : 0.5f;
  w.audio_sources().each([&](scene::AudioSource* a) { a->set_pitch(p); });
}

inline void set_local_x(const scene::Ref& r, scene::Vec3 p) {
  if (scene::GameObject* o = r.get()) o->set_local_position(p);
}

// The per-frame step of a hand-worked action part that moves along its
// local x between the rear stop x_max and the front stop x_min: leaving the
// front disarms it (sound level 2), nearing the rear re-arms it (level 3),
// and the part is held between the stops. Returns the level to set, or 0.
inline int stop_bands(scene::GameObject& part, float x_min, float x_max, bool& armed) {
  const float px = part.local_position().x;
  int level = 0;
  if (x_max / 2.61f < px && px < x_min - 0.05f && armed) {
    level = 2;
    armed = false;
  }
  if (x_max < px && px < x_max / 1.28f && !armed) {
    level = 3;
    armed = true;
  }
  part.set_local_position({scene::clamp(px, x_max, x_min), 0, 0});
  return level;
}

// Sets a flag some seconds later (a lever's position flag follows its move).
inline scene::Routine set_after(float seconds, bool* flag, bool value) {
  co_await scene::wait_seconds(seconds);
  *flag = value;
}

// One frame of the shake test (the magazine's and the shotgun action's): the
// low-pass value moves toward the device acceleration by `factor`, and the
// phone counts as shaken when the acceleration's change from it (`delta`)
// has a squared length of at least `threshold`.
inline bool shaken(scene::Vec3 acceleration, scene::Vec3& low_pass, scene::Vec3& delta, float factor, float threshold) {
  low_pass = scene::Vec3::lerp(low_pass, acceleration, scene::clamp01(factor));
  delta = acceleration - low_pass;
  return scene::Vec3::dot(delta, delta) >= threshold;
}

}  // namespace gb::generic
