// particle_emitter.h: a small particle system: emits sprites with a start
// speed, size, lifetime, spread, gravity and drag; emit(n) bursts, play() runs the
// emission rate for its duration (or loops). Particles live in a fixed pool.
// With local_space they move with the emitter's object (a muzzle flash stays
// on a recoiling muzzle); otherwise they are left where they were emitted.
#pragma once

#include <vector>

#include "scene/component.h"
#include "scene/math.h"
#include "scene/resources_types.h"

namespace scene {

struct Particle {
  Vec3 position;  // world
  Vec3 velocity;
  float age = 0, lifetime = 1;
  float size = 1, rotation = 0, spin = 0;
  bool alive = false;
};

class ParticleEmitter : public Component {
 public:
  // Settings (set by the template).
  SpritePtr sprite;
  Color color = Color::white();
  float start_lifetime = 1;
  float start_speed = 1;
  float speed_range = 0.2f;    // each particle's speed: start_speed times 1 +- this, at random (0..1)
  float start_size = 0.3f;
  float size_over_life = 1;    // size factor at the end of life
  float fade_out = 1;          // 1: alpha goes to 0 over the life
  float spread_degrees = 15;   // cone half-angle around the emitter's +x axis (muzzle left: set rotation)
  float gravity = 0;           // world units / s^2 downwards
  float drag = 0;              // per second: the speed falls by exp(-drag * t) (smoke bursts out, then hangs)
  float rotation_range = 360;  // degrees of random start turn around the emitter's own (0: aligned, e.g. a muzzle flash)
  float spin_range = 90;       // the largest random spin, degrees per second either way
  float emission_rate = 0;     // particles per second while playing
  float duration = 1;          // seconds of emission for play()
  bool looping = false;
  bool play_on_awake = false;
  bool local_space = false;    // particles follow the object's moves and turns
  int max_particles = 64;

  void emit(int count);
  void play();
  void stop();
  void clear();
  bool is_playing() const { return playing_; }
  int alive_count() const { return alive_; }
  long emitted_total() const { return emitted_total_; }
  const std::vector<Particle>& particles() const { return pool_; }

  void advance(float dt);
  void on_activate() override;
  void on_deactivate() override;

 private:
  void spawn();
  void follow();
  std::vector<Particle> pool_;
  bool playing_ = false;
  float play_time_ = 0, emit_acc_ = 0;
  int alive_ = 0;
  long emitted_total_ = 0;
  bool awoken_ = false;
  int slot_ = -1;
  Vec3 followed_pos_;  // the object's place and turn the particles last followed
  Quat followed_rot_;
};

}  // namespace scene
