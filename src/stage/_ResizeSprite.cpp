// _ResizeSprite.cpp: background picture fitting.
#include "stage/_ResizeSprite.h"

#include "scene/camera.h"
#include "scene/object.h"
#include "scene/sprite_renderer.h"
#include "scene/world.h"

namespace gb {

void _ResizeSprite::on_start() {
  auto* sr = object().get<scene::SpriteRenderer>();
  scene::Camera* cam = world().main_camera();
  if (!sr || !sr->sprite || !cam) return;
  object().set_local_scale({1, 1, 1});
  const scene::Vec2 size = sr->sprite->world_size();
  if (size.x <= 0 || size.y <= 0) return;
  // orthographic_size is half the view's height: 5 gives 10 units, and on a 1920x1080 screen a
  // width of about 17.8.
  const float screen_h = 2 * cam->orthographic_size;
  const float screen_w = screen_h / static_cast<float>(world().screen_height()) * static_cast<float>(world().screen_width());
  const float s = screen_w / size.x;
  // With that view a 10x8 picture has s = 1.78 against 1.25 and is scaled; a 16x8 one has 1.11 and
  // stays at 1.
  if (s > screen_h / size.y) object().set_local_scale({s, s, object().local_scale().z});
}

}  // namespace gb
