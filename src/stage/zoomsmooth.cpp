// zoomsmooth.cpp: the scroll zoom.
#include "stage/zoomsmooth.h"

#include "scene/camera.h"
#include "scene/object.h"
#include "scene/world.h"

namespace gb {

scene::Camera* zoomsmooth::camera() {
  if (auto* cam = object().get<scene::Camera>()) return cam;
  return world().main_camera();
}

void zoomsmooth::on_start() {
  if (scene::Camera* cam = camera()) targetOrtho = lastOrtho = cam->orthographic_size;
}

void zoomsmooth::update() {
  scene::Camera* cam = camera();
  if (!cam) return;
  // A size set by someone else since the last frame (the zoom button's
  // levels, a new weapon) is where the scroll zoom goes on from.
  if (cam->orthographic_size != lastOrtho) targetOrtho = cam->orthographic_size;
  const float scroll = world().input().scroll_delta();
  if (scroll != 0) targetOrtho = scene::clamp(targetOrtho - scroll * zoomSpeed, minOrtho, maxOrtho);
  cam->orthographic_size =
      scene::move_towards(cam->orthographic_size, targetOrtho, smoothSpeed * world().time().delta);
  lastOrtho = cam->orthographic_size;
}

}  // namespace gb
