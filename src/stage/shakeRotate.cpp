// shakeRotate.cpp: the recoil tilt.
#include "stage/shakeRotate.h"

#include "scene/object.h"
#include "scene/world.h"
#include "stage/stage_settings.h"

namespace gb {

void shakeRotate::on_start() {
  slowMotion = stage_toggle(SettingsToggle::slow_motion);
  mirror = stage_toggle(SettingsToggle::mirror);
}

void shakeRotate::update() {
  if (!world().find("_init")) return;
  mirror = stage_toggle(SettingsToggle::mirror);
  scene::GameObject& o = object();
  // Negating the axis turns the same angle the other way: a `rotate` of 10 settles at -10 about z.
  const scene::Vec3 axis = (mirror && !slowMotion) ? scene::Vec3{0, 0, -1} : scene::Vec3{0, 0, 1};
  const float factor = slowMotion ? kSlowMotionFactor : rotateFloat;
  // The share is per frame, not per second: from 0 towards 10 with 0.5 the tilt goes 5, 7.5, 8.75.
  o.set_local_rotation(scene::Quat::slerp(o.local_rotation(), scene::Quat::axis_angle(axis, rotate), factor));
}

}  // namespace gb
