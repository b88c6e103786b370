// hit_test.h: where a player's finger goes to touch an object, and what the
// world's hit test would find there. The test driver (test_driver.h) uses it
// to refuse a touch on an object that something else covers, before the
// touch is made. The tests mirror World::hit_graphic and World::hit_collider
// (src/scene/world_pointer.cpp) through the world's public lists.
#pragma once

#include <string>

#include "scene/math.h"

namespace scene {
class GameObject;
class World;
}  // namespace scene

namespace platform {

// The UI element a press at `screen` would go down on (topmost raycast
// graphic), or null.
scene::GameObject* ui_hit(scene::World& w, scene::Vec2 screen);
// The object whose collider a press at `screen` would go to when no UI
// element takes it (nearest z, then the newest object), or null.
scene::GameObject* collider_hit(scene::World& w, scene::Vec2 screen);

struct TouchPoint {
  scene::Vec2 screen;          // pixels, origin bottom-left
  bool ui = false;             // the object is a UI element
  std::string error;           // why it cannot be touched; empty when it can
  scene::GameObject* object = nullptr;  // the object, when found
};

// Resolves `name` (a name or path) to an active object and the screen point
// at its centre (UI: the centre of its screen rectangle; world objects: the
// centre of their collider's bounds through the main camera) and checks that
// a press there would reach it. `error` names what is wrong: a missing or
// inactive object, no collider or UI rectangle, off screen, or what covers it.
TouchPoint touch_point(scene::World& w, const std::string& name);

// A screen point moved by (dx, dy) world units as the main camera shows them.
// False when there is no camera.
bool offset_screen_point(scene::World& w, scene::Vec2 from, float dx, float dy, scene::Vec2& out);

// "\"name\"" or, for an object whose name is shared, its path too.
std::string describe(const scene::GameObject& o);

}  // namespace platform
