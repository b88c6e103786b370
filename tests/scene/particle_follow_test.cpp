// particle_follow_test.cpp: a local-space emitter's particles move and turn
// with its object (a flash stays on a recoiling muzzle); a world-space one's
// stay where they were emitted (smoke left in the air). Drag slows a burst
// the way smoke slows: out fast, then hanging and drifting; the speed range
// spreads a burst along its way.
#include <algorithm>
#include <cmath>

#include "scene/particle_emitter.h"
#include "scene_test_support.h"

namespace scene_test {
namespace {

class ParticleFollow : public WorldTest {};

TEST_F(ParticleFollow, LocalSpaceParticlesRideTheObjectWorldSpaceOnesStay) {
  struct Case {
    bool local;
    scene::Vec3 want;   // the particle after the object moved and turned
    float want_turn;    // its own turn, degrees
  };
  // Emitted at (1, 0) one unit right of the pivot at the origin; the object
  // then moves by (0.5, 0.25) and turns 90 degrees about z.
  for (const Case& c : {Case{true, {0.5f, 1.25f, 0}, 90}, Case{false, {1, 0, 0}, 0}}) {
    SCOPED_TRACE(c.local ? "local space" : "world space");
    scene::GameObject& parent = world.create("Holder");
    scene::GameObject& o = world.create("Muzzle", &parent);
    o.set_local_position({1, 0, 0});
    auto& pe = o.add<scene::ParticleEmitter>();
    pe.local_space = c.local;
    pe.start_speed = 0;
    pe.start_lifetime = 10;
    pe.rotation_range = 0;
    pe.spin_range = 0;
    pe.emit(1);
    parent.set_local_position({0.5f, 0.25f, 0});
    parent.set_local_euler({0, 0, 90});
    pe.advance(0.01f);
    const scene::Particle* p = nullptr;
    for (const auto& q : pe.particles())
      if (q.alive) p = &q;
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->position.x, c.want.x, 1e-4);
    EXPECT_NEAR(p->position.y, c.want.y, 1e-4);
    EXPECT_NEAR(std::fmod(p->rotation + 360.0f, 360.0f), c.want_turn, 1e-2);
    world.destroy(&parent);
    frames(1);
  }
}

TEST_F(ParticleFollow, DragSlowsABurstAndLeavesItDriftingWithGravity) {
  struct Case {
    float drag, gravity;
    float want_x, want_vx, want_vy;  // after 1 s of a burst at 2 units/s along +x
  };
  // x = 2 (1 - e^-d) / d and vx = 2 e^-d; with drag, a negative gravity
  // tends to a rise of -g / d.
  const Case cases[] = {
      {0, 0, 2.0f, 2.0f, 0},
      {2, 0, 2 * (1 - std::exp(-2.0f)) / 2, 2 * std::exp(-2.0f), 0},
      {4, -0.8f, 2 * (1 - std::exp(-4.0f)) / 4, 2 * std::exp(-4.0f), 0.8f / 4 * (1 - std::exp(-4.0f))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("drag " + std::to_string(c.drag) + ", gravity " + std::to_string(c.gravity));
    scene::GameObject& o = world.create("Muzzle");
    auto& pe = o.add<scene::ParticleEmitter>();
    pe.start_lifetime = 10;
    pe.start_speed = 2;
    pe.spread_degrees = 0;
    pe.drag = c.drag;
    pe.gravity = c.gravity;
    pe.emit(1);
    const scene::Particle* p = nullptr;
    for (const auto& q : pe.particles())
      if (q.alive) p = &q;
    ASSERT_TRUE(p);
    const float speed = p->velocity.x;  // the start speed varies by +-20 %
    for (int i = 0; i < 1000; ++i) pe.advance(0.001f);
    const float k = speed / 2;
    EXPECT_NEAR(p->position.x, c.want_x * k, 0.01f * k);
    EXPECT_NEAR(p->velocity.x, c.want_vx * k, 0.01f * k);
    EXPECT_NEAR(p->velocity.y, c.want_vy, 0.01f);
    world.destroy(&o);
    frames(1);
  }
}

TEST_F(ParticleFollow, SpeedRangeSetsHowFarABurstsSpeedsSpread) {
  struct Case {
    float range, lowest_at_most, highest_at_least;  // speeds of 200 particles, start speed 1
  };
  // 0: every one at the start speed; 0.8: from a crawl to almost twice it
  // (a plume that trails back to the muzzle, not one ball).
  for (const Case& c : {Case{0, 1, 1}, Case{0.8f, 0.4f, 1.6f}}) {
    SCOPED_TRACE("speed_range " + std::to_string(c.range));
    scene::GameObject& o = world.create("Muzzle");
    auto& pe = o.add<scene::ParticleEmitter>();
    pe.max_particles = 200;
    pe.spread_degrees = 0;
    pe.speed_range = c.range;
    pe.emit(200);
    float lo = 10, hi = 0;
    for (const auto& q : pe.particles()) {
      lo = std::min(lo, q.velocity.x);
      hi = std::max(hi, q.velocity.x);
    }
    EXPECT_GE(lo, 1 - c.range - 1e-5f);
    EXPECT_LE(hi, 1 + c.range + 1e-5f);
    EXPECT_LE(lo, c.lowest_at_most + 1e-5f);
    EXPECT_GE(hi, c.highest_at_least - 1e-5f);
    world.destroy(&o);
    frames(1);
  }
}

}  // namespace
}  // namespace scene_test
