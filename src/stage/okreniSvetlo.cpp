// okreniSvetlo.cpp: the light's direction.
#include "stage/okreniSvetlo.h"

#include "scene/object.h"
#include "scene/world.h"

namespace gb {

// The x and z angles come from the object this script sits on, read at the moment of the call.
scene::Vec3 okreniSvetlo::wanted_angles() const {
  const scene::Vec3 e = object().euler();
  return {e.x, darker ? kDarkerY : kNormalY, e.z};
}

void okreniSvetlo::on_enable() {
  // Stored before the wait: turn_at_end_of_frame uses these angles even if the rotation or
  // `darker` changes later in the frame.
  temp1 = wanted_angles();
  start_routine(turn_at_end_of_frame());
}

scene::Routine okreniSvetlo::turn_at_end_of_frame() {
  co_await scene::end_of_frame();
  if (scene::GameObject* light = world().find(kLightName)) light->set_rotation(scene::Quat::euler(temp1));
}

void okreniSvetlo::on_start() {
  temp2 = wanted_angles();
  if (world().find(kLightName)) object().set_rotation(scene::Quat::euler(temp2));
}

}  // namespace gb
