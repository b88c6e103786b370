// zoomsmooth.cpp: the scroll zoom.
#include "stage/zoomsmooth.h"

#include "scene/camera.h"
#include "scene/object.h"
#include "scene/world.h"

namespace gb {

void zoomsmooth::on_start() {
  if (auto* cam = object().get<scene::Camera>()) targetOrtho = cam->orthographic_size;
}

void zoomsmooth::update() {
  auto* cam = object().get<scene::Camera>();
  if (!cam) return;
  const float scroll = world().input().scroll_delta();
  if (scroll != 0) targetOrtho = scene::clamp(targetOrtho - scroll * zoomSpeed, minOrtho, maxOrtho);
  cam->orthographic_size =
      scene::move_towards(cam->orthographic_size, targetOrtho, smoothSpeed * world().time().delta);
}

}  // namespace gb
