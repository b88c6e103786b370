// sprite_renderer.cpp: the sprite's quad and the world's list of sprites to draw.
#include "scene/sprite_renderer.h"

#include "scene/world.h"

namespace scene {

// Builds a sprite's quad around its pivot and keeps the renderer in the world's list while it is
// active, with slot_ shared between adding and removing.
SpriteRenderer::Quad SpriteRenderer::local_quad() const {
  if (!sprite || sprite->pixels_per_unit <= 0) return {};
  const Vec2 size = sprite->world_size();
  Quad q{{-sprite->pivot.x * size.x, -sprite->pivot.y * size.y}, {}};
  q.hi = {q.lo.x + size.x, q.lo.y + size.y};
  // For width 2 and pivot 0.25, lo.x and hi.x change from -0.5 and 1.5 to 0.5 and -1.5, so lo can
  // exceed hi.
  if (flip_x) {
    q.lo.x = -q.lo.x;
    q.hi.x = -q.hi.x;
  }
  if (flip_y) {
    q.lo.y = -q.lo.y;
    q.hi.y = -q.hi.y;
  }
  return q;
}

void SpriteRenderer::on_activate() {
  // Zero means not yet numbered; reactivation keeps the first number.
  if (order == 0) order = world().next_order();
  world().sprite_renderers().add(this, slot_);
}

void SpriteRenderer::on_deactivate() { world().sprite_renderers().remove(slot_); }

}  // namespace scene
