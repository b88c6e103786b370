// cev.cpp: the barrel hold.
#include "stage/cev.h"

#include "scene/object.h"

namespace gb {

void cev::update() {
  scene::GameObject& o = object();
  o.set_local_rotation(
      scene::Quat::slerp(o.local_rotation(), scene::Quat::axis_angle({1, 0, 0}, circle), rotateFloat));
}

}  // namespace gb
