// collider.cpp: point and overlap tests of the 2D shapes.
#include "scene/collider.h"

#include <algorithm>
#include <cmath>

#include "scene/object.h"
#include "scene/world.h"

namespace scene {

// Moves the point into the object's local space instead of transforming the shape, so rotation and
// scale need no special case: a box of size 2 on an object scaled by 3 reaches 3 world units from
// its centre. Points exactly on the edge count as inside.
bool Collider2D::contains(Vec2 p) const {
  const Mat4& m = object().world_matrix();
  Vec3 local = object().world_inverse().transform_point({p.x, p.y, m.translation().z});
  float dx = local.x - offset.x, dy = local.y - offset.y;
  if (shape == Shape::circle) return dx * dx + dy * dy <= radius * radius;
  return std::fabs(dx) <= size.x * 0.5f && std::fabs(dy) <= size.y * 0.5f;
}

// Axis-aligned bounds of the four transformed corners, so a 2 by 2 box turned 45 degrees reports
// about 2.83 each way.
void Collider2D::world_bounds(Vec2& mn, Vec2& mx) const {
  const Mat4& m = object().world_matrix();
  Vec2 h = shape == Shape::circle ? Vec2{radius, radius} : Vec2{size.x * 0.5f, size.y * 0.5f};
  Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  for (int i = 0; i < 4; ++i) {
    Vec3 w = m.transform_point({offset.x + corners[i].x, offset.y + corners[i].y, 0});
    if (i == 0) {
      // The first corner seeds both outputs, so callers may pass uninitialised vectors, as
      // overlaps() does.
      mn = mx = w.xy();
    } else {
      mn = {std::min(mn.x, w.x), std::min(mn.y, w.y)};
      mx = {std::max(mx.x, w.x), std::max(mx.y, w.y)};
    }
  }
}

Vec2 Collider2D::world_center() const {
  // The offset goes through the matrix, so it turns and scales with the object.
  Vec3 c = object().world_matrix().transform_point({offset.x, offset.y, 0});
  return c.xy();
}

bool Collider2D::overlaps(const Collider2D& o) const {
  // Bounds overlap; circles refine against each other.
  Vec2 a0, a1, b0, b1;
  world_bounds(a0, a1);
  o.world_bounds(b0, b1);
  // Strict comparisons: bounds that merely touch still overlap.
  if (a1.x < b0.x || b1.x < a0.x || a1.y < b0.y || b1.y < a0.y) return false;
  // Unrotated circles of radius 1 at (0, 0) and (1.8, 1.8) have overlapping bounds, but 6.48
  // exceeds (1 + 1) squared, so they are apart.
  if (shape == Shape::circle && o.shape == Shape::circle) {
    Vec2 d = world_center() - o.world_center();
    float ra = (a1.x - a0.x) * 0.5f, rb = (b1.x - b0.x) * 0.5f;
    return d.x * d.x + d.y * d.y <= (ra + rb) * (ra + rb);
  }
  return true;
}

void Collider2D::on_activate() { world().colliders().add(this, slot_); }
void Collider2D::on_deactivate() { world().colliders().remove(slot_); }

}  // namespace scene
