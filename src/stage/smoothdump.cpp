// smoothdump.cpp: the damped camera follow.
#include "stage/smoothdump.h"

#include <algorithm>

#include "scene/object.h"
#include "scene/world.h"

namespace gb {

scene::Vec3 smoothdump::smooth_damp(scene::Vec3 current, scene::Vec3 target, scene::Vec3& velocity,
                                    float smooth_time, float dt) {
  // Keeps the division below finite when the smoothing time is zero or negative.
  smooth_time = std::max(0.0001f, smooth_time);
  const float omega = 2.0f / smooth_time;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const scene::Vec3 change = current - target;
  const scene::Vec3 temp = (velocity + change * omega) * dt;
  velocity = (velocity - temp * omega) * decay;
  scene::Vec3 out = target + (change + temp) * decay;
  // Arriving past the target: stop on it.
  if (scene::Vec3::dot(target - current, out - target) > 0) {
    // The dot product is positive once the step lands beyond the target; the velocity is cleared
    // too, so the next step starts from rest.
    out = target;
    velocity = {};
  }
  return out;
}

void smoothdump::update() {
  scene::GameObject* target = bodyMove ? targetB.get() : targetA.get();
  if (!target) return;
  const scene::Vec3 goal = target->world_matrix().transform_point(kBehind);
  object().set_local_position(
      smooth_damp(object().local_position(), goal, velocity, smoothTime, world().time().delta));
}

}  // namespace gb
