// stage_world.h: what the gun stage's tests share: a headless app with no
// scene (the stage's objects are built in code), driven like a player
// through platform::TestDriver, on a screen of a chosen size; the stage's
// main camera; sprites of a given world size; the engine log read back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/game_description.h"
#include "platform/headless/headless_app.h"
#include "platform/headless/test_driver.h"
#include "scene/camera.h"
#include "scene/host.h"
#include "scene/log.h"
#include "scene/math.h"
#include "scene/object.h"
#include "scene/resources_types.h"
#include "scene/world.h"

namespace gb::testing {

class Stage {
 public:
  // resources: "" for none (everything built in code), or the build's folder.
  explicit Stage(int width = 1920, int height = 1080, std::string resources = "",
                 platform::HostMode host = platform::HostMode::record)
      : driver_(options(width, height, std::move(resources), host)) {
    scene::log().clear();
    driver_.start();
  }

  platform::TestDriver& driver() { return driver_; }
  scene::World& w() { return driver_.world(); }
  void frames(int n) { driver_.frames(n); }

  scene::GameObject& make(const std::string& name, scene::GameObject* parent = nullptr) {
    return w().create(name, parent);
  }

  // "Main Camera" at (0, 0, -10), looking at the stage.
  scene::Camera& add_camera(float size = 5) {
    scene::GameObject& o = make("Main Camera");
    o.set_local_position({0, 0, -10});
    scene::Camera& c = o.add<scene::Camera>();
    c.orthographic_size = size;
    return c;
  }
  scene::Camera& camera() { return *w().main_camera(); }

  // A picture of w x h world units (100 pixels a unit).
  static scene::SpritePtr sprite(const std::string& name, float width = 1, float height = 1) {
    auto s = std::make_shared<scene::Sprite>();
    s->name = name;
    s->w = static_cast<int>(width * 100);
    s->h = static_cast<int>(height * 100);
    s->pixels_per_unit = 100;
    return s;
  }

  static std::size_t logged(const char* id) { return scene::log().count(id); }

  // The build's resource folder (templates, sprites).
  static std::string resources() { return platform::HeadlessOptions::default_resources_dir(); }

 private:
  static platform::HeadlessOptions options(int width, int height, std::string resources, platform::HostMode host) {
    platform::HeadlessOptions o;
    o.game = &gb::game_description();
    o.host = host;
    o.resources = std::move(resources);
    o.scene = "";
    o.screen_width = width;
    o.screen_height = height;
    o.echo_log = false;
    return o;
  }
  platform::TestDriver driver_;
};

// Angle of a rotation about the depth axis, in degrees from -180 to 180.
inline float tilt_of(const scene::Quat& q) {
  float z = q.euler_angles().z;
  return z > 180 ? z - 360 : z;
}

}  // namespace gb::testing
