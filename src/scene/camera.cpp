// camera.cpp: orthographic projection and screen conversion.
#include "scene/camera.h"

#include "scene/object.h"
#include "scene/world.h"

namespace scene {

float Camera::aspect() const { return world().input().aspect(); }

// The inverse of the object's placement: moving the camera right shifts the world left in view
// space.
Mat4 Camera::view() const { return object().world_matrix().inverse(); }

Mat4 Camera::projection() const {
  if (projection_override_) return *projection_override_;
  // Half extents: size 5 at aspect 2 spans x -10 to 10 and y -5 to 5.
  float h = orthographic_size, w = h * aspect();
  return Mat4::ortho(-w, w, -h, h, near_clip, far_clip);
}

Vec3 Camera::screen_to_world(Vec2 s) const {
  World& wd = world();
  float sw = static_cast<float>(wd.screen_width()), sh = static_cast<float>(wd.screen_height());
  // Maps pixels to -1..1: x 480 of 1920 gives -0.5. A zero-sized screen yields the centre instead
  // of dividing by zero.
  float nx = sw > 0 ? s.x / sw * 2 - 1 : 0, ny = sh > 0 ? s.y / sh * 2 - 1 : 0;
  // Goes through projection(), so an override is undone here just as world_to_screen() applies it.
  Mat4 inv = (projection() * view()).inverse();
  Vec3 p = inv.transform_point({nx, ny, 0});
  // The unprojected depth is meaningless for a 2D pick, so the camera's own z replaces it.
  p.z = object().position().z;
  return p;
}

Vec2 Camera::world_to_screen(Vec3 p) const {
  World& wd = world();
  Vec3 n = (projection() * view()).transform_point(p);
  return {(n.x + 1) * 0.5f * static_cast<float>(wd.screen_width()), (n.y + 1) * 0.5f * static_cast<float>(wd.screen_height())};
}

void Camera::on_activate() { world().cameras_list().add(this, slot_); }
void Camera::on_deactivate() { world().cameras_list().remove(slot_); }

Vec3 Light::direction() const { return object().rotation() * Vec3{0, 0, 1}; }

}  // namespace scene
