// content_check_main.cpp: the content checker. Loads every scene and object
// template of a resource folder with the game's scripts, builds each in a
// world of its own, runs a second of frames, and fails on any error the
// loader, the engine or a script logs.
//
//   gb-check-content RESOURCES_DIR
#include <cstdio>
#include <functional>
#include <string>

#include "game/game_scripts.h"
#include "scene/asset_loader.h"
#include "scene/data_folder.h"
#include "scene/host.h"
#include "scene/log.h"
#include "scene/resources.h"
#include "scene/scene_manager.h"
#include "scene/world.h"

namespace {

int check(const std::string& what, const std::function<void(scene::World&, scene::Resources&)>& build,
          const std::string& root) {
  scene::log().clear();
  scene::Resources res(root, gb::game_scripts());
  scene::RecordingHost host;
  scene::MemoryDataFolder data;
  scene::Services sv;
  sv.scripts = &gb::game_scripts();
  sv.resources = &res;
  sv.host = &host;
  sv.data = &data;
  int failures = 0;
  try {
    scene::World w(sv);
    build(w, res);
    for (int i = 0; i < 60; ++i) w.frame(1.0f / 60.0f);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", what.c_str(), e.what());
    ++failures;
  }
  for (const auto& e : scene::log().errors()) {
    std::fprintf(stderr, "%s: [%s] %s\n", what.c_str(), e.id.c_str(), e.text.c_str());
    ++failures;
  }
  return failures;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gb-check-content RESOURCES_DIR\n");
    return 2;
  }
  std::string root = argv[1];
  scene::log().set_echo(false);
  scene::Resources index(root, gb::game_scripts());
  int failures = 0, checked = 0;
  for (const std::string& name : index.scene_names()) {
    ++checked;
    failures += check("scene " + name, [&](scene::World& w, scene::Resources&) { w.scenes().load(name); }, root);
  }
  for (const std::string& path : index.template_paths()) {
    ++checked;
    failures += check("template " + path, [&](scene::World& w, scene::Resources& res) {
      scene::TemplatePtr t = res.load_template(path);
      if (t) w.instantiate(t);
    }, root);
  }
  std::printf("checked %d scenes and templates: %d problems\n", checked, failures);
  return failures == 0 ? 0 : 1;
}
