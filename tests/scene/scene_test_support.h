// scene_test_support.h: what the engine-layer tests (tests/scene/) share: a
// trace that probe scripts append to, a fixture owning a world built in code
// (no resource folder, 1920 x 1080 screen), frame stepping at 60 frames a
// second, a main camera for pointer tests, and the engine log read back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "scene/camera.h"
#include "scene/log.h"
#include "scene/object.h"
#include "scene/script.h"
#include "scene/script_class.h"
#include "scene/world.h"

namespace scene_test {

constexpr float kDt = 1.0f / 60.0f;

// What the probes did, in order.
inline std::vector<std::string>& trace() {
  static std::vector<std::string> t;
  return t;
}
inline void note(const std::string& s) { trace().push_back(s); }

// Records every lifecycle handler as "<object>:<handler>".
class Probe : public scene::Script {
 public:
  static constexpr const char* kName = "test_probe";
  static void describe(scene::ScriptClass<Probe>&) {}
  void on_load() override { note(object().name() + ":load"); }
  void on_enable() override { note(object().name() + ":enable"); }
  void on_start() override { note(object().name() + ":start"); }
  void update() override { note(object().name() + ":update"); }
  void on_disable() override { note(object().name() + ":disable"); }
  void on_destroy() override { note(object().name() + ":destroy"); }
};

// A script with no handlers of its own, to own routines and take messages.
class Owner : public scene::Script {
 public:
  static constexpr const char* kName = "test_owner";
  static void describe(scene::ScriptClass<Owner>&) {}
};

class WorldTest : public ::testing::Test {
 protected:
  WorldTest() : world(scene::Services{&registry}) {
    trace().clear();
    scene::log().clear();
    scene::log().set_echo(false);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(kDt);
  }
  long frame_no() const { return world.time().frame; }
  static std::size_t logged(std::string_view id) { return scene::log().count(id); }

  // "Main Camera" at (0, 0, -10), orthographic size 5: 108 screen pixels per
  // world unit, the screen centre (960, 540) over the world origin.
  scene::Camera& add_main_camera() {
    scene::GameObject& cam = world.create("Main Camera");
    cam.set_local_position({0, 0, -10});
    return cam.add<scene::Camera>();
  }
  static scene::Vec2 screen_at(float x, float y) { return {960 + 108 * x, 540 + 108 * y}; }

  scene::ScriptRegistry registry;
  scene::World world;
};

}  // namespace scene_test
