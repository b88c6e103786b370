// sprite_renderer.h: draws a sprite at its object's transform in the world.
#pragma once

#include "scene/component.h"
#include "scene/math.h"
#include "scene/resources_types.h"

namespace scene {

class SpriteRenderer : public Component {
 public:
  SpritePtr sprite;
  Color color = Color::white();
  bool flip_x = false, flip_y = false;
  int sorting_order = 0;  // higher draws on top; ties by depth (z), then creation
  long order = 0;         // creation order, set by the world

  // The quad in the object's own space, around the pivot, in world units:
  // the corners drawn with the sprite's bottom-left (lo) and top-right (hi);
  // a flip mirrors them about the pivot. Empty without a drawable sprite.
  struct Quad {
    Vec2 lo, hi;
  };
  Quad local_quad() const;

  void on_activate() override;
  void on_deactivate() override;

 private:
  int slot_ = -1;
};

}  // namespace scene
