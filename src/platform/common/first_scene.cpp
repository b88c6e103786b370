// first_scene.cpp: the first scene the resources hold.
#include "platform/common/first_scene.h"

#include <filesystem>
#include <system_error>

namespace platform {

std::string first_scene(const scene::Game& game, const std::string& resources) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const std::string& name : game.first_scenes)
    if (fs::is_regular_file(fs::path(resources) / "scenes" / (name + ".json"), ec)) return name;
  return game.fallback_scene;
}

}  // namespace platform
