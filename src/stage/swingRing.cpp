// swingRing.cpp: the ring swing.
#include "stage/swingRing.h"

#include "scene/object.h"
#include "scene/world.h"

namespace gb {

void swingRing::update() {
  // Without "_init" the part holds its present rotation.
  if (!world().find("_init")) return;
  scene::GameObject& o = object();
  // From 0 towards 40 with 0.5: 20, 30, 35.
  o.set_local_rotation(
      scene::Quat::slerp(o.local_rotation(), scene::Quat::axis_angle({0, 0, 1}, rotate), rotateFloat));
}

}  // namespace gb
