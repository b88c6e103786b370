// _drag.cpp: dragging the zoomed weapon.
#include "stage/_drag.h"

#include "scene/camera.h"
#include "scene/object.h"
#include "scene/world.h"
#include "stage/btn_Zoom.h"

namespace gb {

void _drag::on_enable() {
  scene::World& w = world();
  for (const char* part : kLeftovers)
    for (scene::GameObject* o : w.find_name_contains(part)) w.destroy(o);
}

void _drag::on_press() {
  scene::Camera* cam = world().main_camera();
  if (!cam) return;
  const scene::Vec3 holder = object().position();
  const scene::Vec2 s = cam->world_to_screen(holder);
  // The depth must be stored before finger_point runs, since it reads screenPoint.z. A camera at z
  // -10 and a holder at z 1 give 11.
  screenPoint = {s.x, s.y, holder.z - cam->object().position().z};
  scene::Vec3 p;
  if (finger_point(p)) offset = holder - p;
}

void _drag::on_drag() {
  // on_press records the grip at every zoom level; only the movement is held back here.
  if (btn_Zoom::zoom_ratio == 0) return;
  scene::Vec3 p;
  if (finger_point(p)) object().set_position(p + offset);
}

bool _drag::finger_point(scene::Vec3& out) const {
  scene::Camera* cam = world().main_camera();
  const scene::Input& in = world().input();
  if (!cam || !in.pointer_held()) return false;
  out = cam->screen_to_world(in.pointer_position());
  // Adding the stored depth back puts the point in the holder's own plane, so a drag changes x and
  // y only.
  out.z = cam->object().position().z + screenPoint.z;
  return true;
}

}  // namespace gb
