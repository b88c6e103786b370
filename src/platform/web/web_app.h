// web_app.h: the game in the page: one world with the browser's services
// (the resources preloaded at /resources, the data folder in the browser's
// storage, fetch, the cameras, the web host), drawn by the renderer
// (src/render/) into the canvas's WebGL 1 context, heard through the mixer
// (src/audio/) on Web Audio, fed by the page's input. frame() is one
// animation frame of the page (emscripten_set_main_loop): the canvas's size,
// the input held back, World::frame with the real time since the last frame
// (at most 1/15 s), the mixer's collect(), and the stored settings written
// when they have been changed for kAutoFlushSeconds (a phone may close a
// page without telling it, so they are not kept for a quit that never
// comes). Part of the browser backend
// (src/platform/web/).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/web/web_input.h"
#include "render/figures_overlay.h"

namespace audio {
class Mixer;
}
namespace render {
class Renderer;
}
namespace scene {
class CameraDevices;
class DataFolder;
struct Game;
class HttpTransport;
class Resources;
class World;
}  // namespace scene

namespace platform::web {

class WebHost;

struct WebOptions {
  const scene::Game* game = nullptr;  // required: what to run (the entry point's)
  std::string resources = "/resources";
  std::string scene;  // "" = the game's first scene (platform/common/first_scene.h)
  std::uint64_t seed = 1;
  int audio_buffer = 1024;  // frames per Web Audio callback
  bool test = false;        // the test hook (?test=1): events and the log kept for it
  bool figures = false;     // the figures overlay (?figures=1)
  const char* canvas = "#canvas";
};

class WebApp {
 public:
  static constexpr float kLongestFrame = 1.0f / 15.0f;
  static constexpr double kMaxPixelRatio = 2.0;  // framebuffer pixels per CSS pixel, at most
  static constexpr std::size_t kKeptEvents = 400;  // test mode
  static constexpr double kAutoFlushSeconds = 1.0;
  // The font the renderer draws with, and the folder beside the page that
  // holds what the page fetches only when it is needed.
  static constexpr const char* kFontName = "DejaVuSans";
  static constexpr const char* kFallbackFolder = "fallback";

  WebApp();
  ~WebApp();
  WebApp(const WebApp&) = delete;
  WebApp& operator=(const WebApp&) = delete;

  // Makes the services, the GL context, the renderer, the sound and loads the
  // first scene. False with `error` when the game cannot start.
  bool start(const WebOptions& options, std::string& error);
  void frame();
  // Writes the stored settings when they changed (the page is being hidden).
  void flush();

  scene::World& world() { return *world_; }
  WebInput& input() { return input_; }
  const WebOptions& options() const { return options_; }
  // The test hook's view of the game (JSON): scene, labels, events, log, ...
  std::string test_state();
  // Where a finger goes to touch an object (JSON: x, y in CSS pixels of the
  // canvas, or the reason it cannot be touched).
  std::string test_locate(const std::string& name);

 private:
  void resize();
  void draw(scene::World& w);
  // The renderer refused the baked glyph atlas: the TrueType file is fetched.
  void fetch_font();
  // Called each frame while it is on its way: rasterised once it has come.
  void take_font();
  // Called each frame while the page prepares the pages and sounds the first
  // scene did not need: once it is done, scenes change again.
  void take_files();

  WebOptions options_;
  WebInput input_;
  std::unique_ptr<scene::Resources> resources_;
  std::unique_ptr<scene::DataFolder> data_;
  std::unique_ptr<scene::HttpTransport> http_;
  std::unique_ptr<scene::CameraDevices> cameras_;
  std::unique_ptr<WebHost> host_;
  std::unique_ptr<audio::Mixer> mixer_;
  std::unique_ptr<render::Renderer> renderer_;
  std::unique_ptr<scene::World> world_;  // last: goes first
  int context_ = 0;                      // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
  int fb_w_ = 0, fb_h_ = 0;
  double css_w_ = 0, css_h_ = 0;
  double last_ms_ = 0;
  double dirty_since_ms_ = -1;  // when the stored settings were first seen changed
  bool sound_ = false;
  bool files_arriving_ = false;
  bool font_fetching_ = false;
  std::string font_file_;  // where the fetched TrueType file goes
  render::FrameClock frame_clock_;
  std::deque<std::string> events_;  // test mode: the newest events as JSON
};

}  // namespace platform::web
