// menu_world.h: a headless world for the menu and loading-screen tests,
// built in code: the game's scripts, a recording host (or none), stored
// settings in memory, events recorded, the log kept quiet but readable, and
// optionally a resource folder of the test's own (texts, scenes) written to
// a temporary directory.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/game_scripts.h"
#include "platform/headless/test_readers.h"
#include "scene/events.h"
#include "scene/host.h"
#include "scene/log.h"
#include "scene/object.h"
#include "scene/resources.h"
#include "scene/ui.h"
#include "scene/world.h"

namespace gb::testing {

// A resource folder in a fresh temporary directory, removed at the end.
class TempResources {
 public:
  TempResources() {
    std::random_device rd;
    root_ = std::filesystem::temp_directory_path() / ("gb_menus_" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(root_);
  }
  ~TempResources() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  TempResources(const TempResources&) = delete;
  TempResources& operator=(const TempResources&) = delete;

  // Writes `text` to `relative` (e.g. "Languages/local_en.po").
  void write(const std::string& relative, const std::string& text) const {
    std::filesystem::path p = root_ / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  std::string root() const { return root_.string(); }

 private:
  std::filesystem::path root_;
};

class MenuWorld {
 public:
  explicit MenuWorld(bool with_host = true, const TempResources* res = nullptr) {
    scene::log().clear();
    scene::log().set_echo(false);
    scene::Services s;
    s.scripts = &game_scripts();
    s.host = with_host ? &host : nullptr;
    if (res) {
      resources.emplace(res->root(), game_scripts());
      s.resources = &*resources;
    }
    world = std::make_unique<scene::World>(s);
    world->events().record(true);
  }
  ~MenuWorld() {
    world.reset();
    scene::log().set_echo(true);
  }

  scene::World& w() { return *world; }
  scene::Prefs& prefs() { return world->prefs(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world->frame(1.0f / 60.0f);
  }
  // Frames of 1/60 s for about `seconds` of game time at speed 1.
  void run(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }

  // Host calls as "Method" or "Method(arg)", in order.
  std::vector<std::string> host_calls() const { return platform::host_calls(host); }
  // Values written to the store, in order, for one key.
  std::vector<std::string> writes(const std::string& key) const { return platform::pref_writes(world->events(), key); }
  // A UI object with a text label, under `parent`.
  scene::Text& label(const std::string& name, scene::GameObject* parent = nullptr) {
    scene::GameObject& o = world->create(name, parent);
    o.make_rect();
    return o.add<scene::Text>();
  }

  scene::RecordingHost host;
  std::optional<scene::Resources> resources;
  std::unique_ptr<scene::World> world;
};

}  // namespace gb::testing
