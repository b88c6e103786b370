// collider.h: 2D collision shapes (box or circle) in the object's plane. They
// catch touches for the press / drag / hover / release handlers and, as
// trigger volumes, report overlaps with other colliders (enter and exit).
#pragma once

#include "scene/component.h"
#include "scene/math.h"

namespace scene {

class Collider2D : public Component {
 public:
  enum class Shape { box, circle } shape = Shape::box;
  Vec2 offset;          // local units
  Vec2 size{1, 1};      // box
  float radius = 0.5f;  // circle
  bool is_trigger = false;
  // Whether this collider moves into trigger volumes (counts for enter/exit).
  bool detects_triggers = true;

  // World-space test of a point (x, y), using the object's world matrix.
  bool contains(Vec2 world_point) const;
  // Axis-aligned world bounds.
  void world_bounds(Vec2& min, Vec2& max) const;
  bool overlaps(const Collider2D& o) const;
  Vec2 world_center() const;

  void on_activate() override;
  void on_deactivate() override;

 private:
  int slot_ = -1;
};

}  // namespace scene
