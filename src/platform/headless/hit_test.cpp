// hit_test.cpp: touch points of objects and the predicted hit test.
#include "platform/headless/hit_test.h"

#include <cmath>
#include <cstdio>

#include "scene/camera.h"
#include "scene/collider.h"
#include "scene/object.h"
#include "scene/ui.h"
#include "scene/world.h"

namespace platform {

using scene::GameObject;
using scene::Vec2;
using scene::World;

// The world's own hit tests, so the prediction cannot drift from the real one.
GameObject* ui_hit(World& w, Vec2 screen) {
  scene::Graphic* g = w.graphic_at(screen);
  return g ? &g->object() : nullptr;
}

GameObject* collider_hit(World& w, Vec2 screen) { return w.collider_at(screen); }

std::string describe(const GameObject& o) {
  // The name always comes first, in quotes; the path follows in brackets when it differs from the
  // name, so an object whose path is just its name is not printed twice.
  std::string s = "\"" + o.name() + "\"";
  std::string path = o.path();
  if (path != o.name()) s += " (" + path + ")";
  return s;
}

namespace {

std::string point_text(Vec2 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", p.x, p.y);
  return buf;
}

// The reason an existing object is not active in the scene.
std::string inactive_reason(const GameObject& o) {
  if (!o.active_self()) return "\"" + o.name() + "\" is inactive";
  // Parents are walked from the nearest one up, so the message names the closest inactive
  // ancestor. The object's own flag was tested above and wins over its parents.
  for (const GameObject* p = o.parent(); p; p = p->parent())
    if (!p->active_self()) return "\"" + o.name() + "\" is inactive because its parent \"" + p->name() + "\" is";
  return "\"" + o.name() + "\" is inactive";
}

}  // namespace

TouchPoint touch_point(World& w, const std::string& name) {
  TouchPoint t;
  GameObject* o = w.find(name);
  if (!o) {
    // The second lookup only picks the message: an object that find() misses and find_any()
    // returns exists but is inactive. Either way t.object stays null.
    if (GameObject* any = w.find_any(name))
      t.error = inactive_reason(*any);
    else
      t.error = "no object \"" + name + "\" in the scene";
    return t;
  }
  t.object = o;
  Vec2 mn, mx;
  // The UI test comes first, so an object with both a screen rectangle and a collider is handled
  // as UI. Both branches use mn and mx, in pixels here and in world units below.
  if (scene::ui_screen_rect(*o, mn, mx)) {
    t.ui = true;
    t.screen = {(mn.x + mx.x) * 0.5f, (mn.y + mx.y) * 0.5f};
  } else if (scene::Collider2D* c = o->get<scene::Collider2D>()) {
    if (!c->enabled()) {
      t.error = "the collider of " + describe(*o) + " is disabled";
      return t;
    }
    scene::Camera* cam = w.main_camera();
    if (!cam) {
      t.error = "no camera shows " + describe(*o) + " (the scene has no active camera)";
      return t;
    }
    c->world_bounds(mn, mx);
    Vec2 centre{(mn.x + mx.x) * 0.5f, (mn.y + mx.y) * 0.5f};
    // The collider's bounds are flat, so the object's own z gives the depth for the projection.
    t.screen = cam->world_to_screen({centre.x, centre.y, o->position().z});
  } else {
    t.error = describe(*o) + " has neither a 2D collider nor a UI rectangle, so a finger cannot touch it";
    return t;
  }

  float sw = static_cast<float>(w.screen_width()), sh = static_cast<float>(w.screen_height());
  // Written as a negated "inside" test so that a NaN coordinate also counts as off the screen. The
  // borders belong to the screen: x = 1920 passes at width 1920.
  if (!(t.screen.x >= 0 && t.screen.x <= sw && t.screen.y >= 0 && t.screen.y <= sh)) {
    t.error = describe(*o) + " is off the screen: its centre is at " + point_text(t.screen) + " of a " +
              std::to_string(w.screen_width()) + "x" + std::to_string(w.screen_height()) + " screen";
    return t;
  }

  // What a press at that point would reach: the UI first, then colliders.
  // A UI press bubbles up from the element hit, so a child of the target
  // (its label, its picture) reaches the target too.
  GameObject* ui = ui_hit(w, t.screen);
  std::string at = " at " + point_text(t.screen);
  if (t.ui) {
    if (ui == o || (ui && ui->is_descendant_of(o))) return t;
    if (ui)
      t.error = describe(*o) + " is covered by the UI element " + describe(*ui) + at;
    else
      t.error = "nothing of " + describe(*o) + " takes a touch" + at + " (it has no raycast graphic there)";
    return t;
  }
  // For a collider target a UI hit of whatever object counts as cover, because the UI takes the
  // press before colliders are asked.
  if (ui) {
    t.error = describe(*o) + " is covered by the UI element " + describe(*ui) + at;
    return t;
  }
  GameObject* hit = collider_hit(w, t.screen);
  // Unlike the UI case, the hit must be the object itself: a child's collider in front is reported
  // as covering it.
  if (hit == o) return t;
  if (hit)
    t.error = describe(*o) + " is covered by " + describe(*hit) + " (a nearer collider)" + at;
  else
    t.error = "a touch" + at + " misses the collider of " + describe(*o);
  return t;
}

bool offset_screen_point(World& w, Vec2 from, float dx, float dy, Vec2& out) {
  scene::Camera* cam = w.main_camera();
  if (!cam) return false;
  // The start point goes to the world and back, and the difference of the two projections is added
  // to `from`. With a = (100, 50) and b = (148, 50), from.x grows by 48, and a rounding error
  // common to both projections cancels out. Without a camera `out` is left untouched.
  scene::Vec3 p = cam->screen_to_world(from);
  Vec2 a = cam->world_to_screen(p);
  Vec2 b = cam->world_to_screen({p.x + dx, p.y + dy, p.z});
  out = {from.x + (b.x - a.x), from.y + (b.y - a.y)};
  return true;
}

}  // namespace platform
