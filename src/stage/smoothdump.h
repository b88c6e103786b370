// smoothdump.h: a camera rig that follows one of two targets with a
// critically damped spring, staying 20 units behind it along the target's
// depth axis. The game never switches to the second target.
#pragma once

#include "scene/math.h"
#include "scene/ref.h"
#include "scene/script_class.h"

namespace gb {

class smoothdump : public scene::Script {
 public:
  static constexpr const char* kName = "smoothdump";
  static void describe(scene::ScriptClass<smoothdump>& c) {
    c.field("targetA", &smoothdump::targetA)
        .field("targetB", &smoothdump::targetB)
        .field("smoothTime", &smoothdump::smoothTime)
        .statics([] { bodyMove = false; });
  }

  scene::Ref targetA, targetB;
  // Follow targetB instead of targetA.
  static inline bool bodyMove = false;
  float smoothTime = 0.3f;  // seconds to cover most of the distance
  scene::Vec3 velocity;

  // Where the rig sits relative to its target, in the target's space.
  static constexpr scene::Vec3 kBehind{0, 0, -20};

  void update() override;

  // One step of a critically damped spring from `current` towards `target`
  // (the usual smooth-damp approximation; never overshoots the target).
  static scene::Vec3 smooth_damp(scene::Vec3 current, scene::Vec3 target, scene::Vec3& velocity,
                                 float smooth_time, float dt);
};

}  // namespace gb
