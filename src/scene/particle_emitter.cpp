// particle_emitter.cpp: the particle pool and its simulation.
#include "scene/particle_emitter.h"

#include <cmath>

#include "scene/object.h"
#include "scene/world.h"

namespace scene {

// Carries the live particles along the object's move and turn since the last
// call (local_space only).
void ParticleEmitter::follow() {
  if (!local_space) return;
  GameObject& o = object();
  const Vec3 pos = o.position();
  const Quat rot = o.rotation();
  if (alive_ > 0) {
    // This is the turn made since the last call, as a world-space rotation. Multiplying by the
    // inverse on the right keeps it in world axes, which is what the positions and velocities
    // below are stored in.
    const Quat turn = rot * followed_rot_.inverse();
    const float degrees = turn.euler_angles().z;
    for (auto& p : pool_) {
      if (!p.alive) continue;
      // The offset is taken from the old place, turned, then added to the new one. With a quarter
      // turn from (0,0) to (5,0), a particle at (1,0) lands at (5,1).
      p.position = pos + turn * (p.position - followed_pos_);
      p.velocity = turn * p.velocity;
      p.rotation += degrees;
    }
  }
  // Stored even when no particle is alive, so that a later particle is not carried along a move
  // made before it existed.
  followed_pos_ = pos;
  followed_rot_ = rot;
}

void ParticleEmitter::spawn() {
  // Existing particles must catch up before the new one is placed at the current position;
  // otherwise the next follow() would apply the same move to the new one as well.
  follow();
  if (pool_.size() != static_cast<std::size_t>(max_particles)) pool_.resize(static_cast<std::size_t>(max_particles));
  Particle* p = nullptr;
  for (auto& q : pool_)
    if (!q.alive) { p = &q; break; }
  if (!p) {
    // Full: the oldest particle makes room.
    p = &pool_[0];
    // Age counts as a share of lifetime: 0.5 s of 0.6 s gives way before 1 s of 4 s.
    for (auto& q : pool_)
      if (q.age / q.lifetime > p->age / p->lifetime) p = &q;
    // Balances the increment below, as the replaced particle was still counted.
    --alive_;
  }
  Random& rnd = world().random();
  GameObject& o = object();
  float ang = rnd.range(-spread_degrees, spread_degrees);
  Vec3 dir = o.rotation() * (Quat::euler(0, 0, ang) * Vec3{1, 0, 0});
  float speed = start_speed * rnd.range(1 - speed_range, 1 + speed_range);
  p->position = o.position();
  p->velocity = dir * speed;
  p->age = 0;
  p->lifetime = start_lifetime * rnd.range(0.85f, 1.15f);
  if (p->lifetime <= 0) p->lifetime = 0.01f;
  p->size = start_size * rnd.range(0.85f, 1.15f);
  float half = rotation_range * 0.5f;
  p->rotation = o.euler().z + (half > 0 ? rnd.range(-half, half) : 0.0f);
  p->spin = spin_range > 0 ? rnd.range(-spin_range, spin_range) : 0.0f;
  p->alive = true;
  ++alive_;
  ++emitted_total_;
}

void ParticleEmitter::emit(int count) {
  if (!object().active_in_hierarchy()) return;
  for (int i = 0; i < count; ++i) spawn();
  World& w = world();
  if (w.events().enabled()) w.emit("particles", &object(), {{"count", std::to_string(count), true}});
}

void ParticleEmitter::play() {
  playing_ = true;
  play_time_ = 0;
  emit_acc_ = 0;
  World& w = world();
  if (w.events().enabled()) w.emit("particles", &object(), {{"play", "true", true}});
}

void ParticleEmitter::stop() { playing_ = false; }

void ParticleEmitter::clear() {
  for (auto& p : pool_) p.alive = false;
  alive_ = 0;
}

void ParticleEmitter::advance(float dt) {
  follow();
  if (playing_) {
    play_time_ += dt;
    if (emission_rate > 0) {
      // The fraction carries over between steps: a rate of 10 with dt 0.25 gives 2.5, so two spawn
      // and 0.5 waits.
      emit_acc_ += emission_rate * dt;
      while (emit_acc_ >= 1) {
        spawn();
        emit_acc_ -= 1;
      }
    }
    if (!looping && play_time_ >= duration) playing_ = false;
  }
  if (alive_ == 0) return;
  // The exponential makes two half steps slow a particle as much as one whole step.
  const float keep = drag > 0 ? std::exp(-drag * dt) : 1.0f;
  for (auto& p : pool_) {
    if (!p.alive) continue;
    p.age += dt;
    if (p.age >= p.lifetime) {
      p.alive = false;
      --alive_;
      continue;
    }
    p.velocity = p.velocity * keep;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
}

void ParticleEmitter::on_activate() {
  world().particle_emitters().add(this, slot_);
  if (play_on_awake) play();
}

void ParticleEmitter::on_deactivate() {
  clear();
  playing_ = false;
  world().particle_emitters().remove(slot_);
}

}  // namespace scene
