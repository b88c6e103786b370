// sprite_renderer.cpp: keeps the world's list of sprites to draw.
#include "scene/sprite_renderer.h"

#include "scene/world.h"

namespace scene {

void SpriteRenderer::on_activate() {
  if (order == 0) order = world().next_order();
  world().sprite_renderers().add(this, slot_);
}

void SpriteRenderer::on_deactivate() { world().sprite_renderers().remove(slot_); }

}  // namespace scene
