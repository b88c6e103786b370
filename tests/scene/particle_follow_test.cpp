// particle_follow_test.cpp: a local-space emitter's particles move and turn
// with its object (a flash stays on a recoiling muzzle); a world-space one's
// stay where they were emitted (smoke left in the air).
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

}  // namespace
}  // namespace scene_test
