// desktop_services.h: the services of the desktop game's world: the build's
// resources, the stored settings and data under the user's XDG data home
// (platform/common/posix_data_folder.h), HTTP through libcurl
// (platform/common/curl_transport.h), the host the app gives, no camera
// devices. Like the headless backend's HeadlessApp, minus what only tests
// need (recording host, temporary folder, canned HTTP, fixed frames). Part of
// the desktop backend (src/platform/sdl/).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace scene {
class DataFolder;
struct Game;
class Host;
class HttpTransport;
class Resources;
class World;
}  // namespace scene

namespace platform::sdl {

struct ServiceOptions {
  std::string resources;  // the resources folder (required)
  std::string data;       // the data folder; created when missing
  const scene::Game* game = nullptr;  // required: the entry point's game
  scene::Host* host = nullptr;
  std::uint64_t seed = 1;
  int screen_width = 1280;  // framebuffer pixels
  int screen_height = 720;
};

class DesktopServices {
 public:
  explicit DesktopServices(const ServiceOptions& options);
  ~DesktopServices();
  DesktopServices(const DesktopServices&) = delete;
  DesktopServices& operator=(const DesktopServices&) = delete;

  scene::World& world() { return *world_; }
  scene::Resources& resources() { return *resources_; }
  scene::DataFolder& data() { return *data_; }
  // Where the data folder is ("memory:" when it could not be used).
  const std::string& data_path() const { return data_path_; }
  // Loads a scene; "" or why it failed (with the first error logged while loading).
  std::string load_scene(const std::string& name);
  // Writes the stored settings when they changed; false when the write failed.
  bool flush_prefs();

 private:
  std::string resources_path_;
  std::string data_path_;
  std::unique_ptr<scene::Resources> resources_;
  std::unique_ptr<scene::DataFolder> data_;
  std::unique_ptr<scene::HttpTransport> http_;
  std::unique_ptr<scene::World> world_;  // last: goes first
};

}  // namespace platform::sdl
