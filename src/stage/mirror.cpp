// mirror.cpp: the mirrored projection.
#include "stage/mirror.h"

#include "scene/camera.h"
#include "scene/object.h"

namespace gb {

void mirror::on_start() {
  camera = object().get<scene::Camera>();
  mir = 1;
}

void mirror::on_pre_cull(scene::Camera& cam) {
  mir = mirorBool ? -1 : 1;
  // Back to the camera's own projection (it follows the orthographic size);
  // only a mirrored frame needs an override.
  cam.reset_projection();
  if (mir == -1) cam.set_projection(cam.projection() * scene::Mat4::scaling({-1, 1, 1}));
}

// Culling is a setting of this camera alone: inverted while it draws a
// mirrored frame, and back to normal once it has drawn, so nothing drawn
// later through this camera's settings inherits it.
void mirror::on_pre_render(scene::Camera& cam) { cam.invert_culling = mirorBool; }

void mirror::on_post_render(scene::Camera& cam) { cam.invert_culling = false; }

}  // namespace gb
