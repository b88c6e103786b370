// desktop_services.cpp: resources, data folder, HTTP and the world.
#include "platform/sdl/desktop_services.h"

#include "platform/common/curl_transport.h"
#include "platform/common/posix_data_folder.h"
#include "scene/data_folder.h"
#include "scene/game.h"
#include "scene/log.h"
#include "scene/prefs.h"
#include "scene/resources.h"
#include "scene/scene_manager.h"
#include "scene/world.h"

namespace platform::sdl {

// Builds the resources, data folder and HTTP transport, then the world, which is given raw
// pointers to them; the game's scripts and the host stay owned by the caller. An unusable data
// folder is not fatal: one in memory takes its place. load_scene draws its failure reason from the
// shared log, and flush_prefs goes through the world's settings.
DesktopServices::DesktopServices(const ServiceOptions& options) : resources_path_(options.resources) {
  resources_ = std::make_unique<scene::Resources>(options.resources, *options.game->scripts);

  auto folder = std::make_unique<PosixDataFolder>(options.data);
  if (folder->usable()) {
    // The root is read before the move, which leaves `folder` null.
    data_path_ = folder->root();
    data_ = std::move(folder);
  } else {
    scene::log().error("desktop.no_data_folder",
                       "the data folder " + options.data + " cannot be used; stored settings last until the game ends");
    data_ = std::make_unique<scene::MemoryDataFolder>();
    data_path_ = data_->root();
  }
  http_ = std::make_unique<CurlTransport>();

  scene::Services s;
  s.scripts = options.game->scripts;
  s.resources = resources_.get();
  s.host = options.host;
  s.data = data_.get();
  s.http = http_.get();
  s.cameras = nullptr;  // no camera devices on the desktop
  s.seed = options.seed;
  s.screen_width = options.screen_width;
  s.screen_height = options.screen_height;
  world_ = std::make_unique<scene::World>(s);
}

DesktopServices::~DesktopServices() {
  // The world goes while the services it was given still exist.
  world_.reset();
  http_.reset();  // waits for a request in flight
}

std::string DesktopServices::load_scene(const std::string& name) {
  // Marks the log's end, so an error from before this load is not given as its cause: with 5
  // entries logged, the search starts at index 5.
  std::size_t before = scene::log().entries().size();
  if (world_->scenes().load(name)) return {};
  std::string why = "scene \"" + name + "\" could not be loaded from " + resources_path_;
  const auto& entries = scene::log().entries();
  for (std::size_t i = before; i < entries.size(); ++i)
    if (entries[i].level == scene::LogLevel::error) {
      why += ": " + entries[i].text;
      break;
    }
  return why;
}

bool DesktopServices::flush_prefs() {
  scene::Prefs& p = world_->prefs();
  // Unchanged settings count as success without a write.
  return !p.dirty() || p.flush();
}

}  // namespace platform::sdl
