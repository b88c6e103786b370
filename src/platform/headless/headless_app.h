// headless_app.h: the headless backend's app: it owns the services of one
// world (resources, host, data folder, HTTP transport, cameras, audio output,
// seed, screen size), creates the world with the game's scripts, loads the
// first scene and runs frames of a fixed 1/60 s. Used by the runner
// (src/app/play_main.cpp), the test driver (test_driver.h) and the tools.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/recording_audio.h"
#include "scene/log.h"

namespace scene {
class CameraDevices;
class DataFolder;
class FakeTransport;
struct Game;
class Host;
class HttpTransport;
class RecordingHost;
class Resources;
class World;
}  // namespace scene

namespace platform {

// Every headless frame lasts this long (real and, at time scale 1, game seconds).
inline constexpr float kFrameSeconds = 1.0f / 60.0f;
inline constexpr int kFramesPerSecond = 60;

enum class HostMode { none, record };

struct HeadlessOptions {
  // The game: its script classes, first scene and screens (the entry point's
  // description). Required: the app throws std::invalid_argument without it.
  const scene::Game* game = nullptr;
  // Resource folder; "" leaves the world without resources (scenes built in code).
  std::string resources = default_resources_dir();
  HostMode host = HostMode::record;
  // Data folder; "" makes a fresh temporary one, removed with the app unless keep_data.
  std::string data;
  bool keep_data = false;
  // A scene::FakeTransport (canned answers) instead of real HTTP.
  bool fake_http = false;
  std::uint64_t seed = 1;
  int screen_width = 1920;
  int screen_height = 1080;
  // Loaded by start(); "" loads nothing. Unset: the game's first scene (the
  // loading scene, as the app starts; a scenario's "continue" goes on).
  std::optional<std::string> scene;
  // Keep every event in memory (world().events().recorded()).
  bool record_events = true;
  // Also write warnings and errors of the log to stderr as text.
  bool echo_log = true;

  // The build's resources folder, found from the running executable: the
  // first "resources" folder beside it or up to three folders above it
  // (build/<preset>/src/gunbench-play -> build/<preset>/resources). "" when none.
  static std::string default_resources_dir();
};

// The log and the audio output are process-wide: the newest app takes them
// (a test keeps one app at a time).
class HeadlessApp {
 public:
  explicit HeadlessApp(HeadlessOptions options = {});
  ~HeadlessApp();
  HeadlessApp(const HeadlessApp&) = delete;
  HeadlessApp& operator=(const HeadlessApp&) = delete;

  const HeadlessOptions& options() const { return options_; }
  scene::World& world() { return *world_; }
  // Null when the host is not the recording one (HostMode::none).
  scene::RecordingHost* recording_host() { return recording_host_; }
  // Null unless options().fake_http.
  scene::FakeTransport* fake_transport() { return fake_http_; }
  RecordingAudio& audio() { return audio_; }
  scene::DataFolder& data() { return *data_; }
  // Where the data folder is on disk.
  const std::string& data_path() const { return data_path_; }

  // Loads the first scene once (nothing when it is ""). False when the scene
  // could not be loaded; start_error() then says why. frame() calls it.
  bool start();
  bool started() const { return started_; }
  const std::string& start_error() const { return start_error_; }
  // Loads a scene by name: before start() it becomes the first scene (and
  // the app starts); later it replaces the current scene at once. Returns
  // "" or why it failed.
  std::string load_scene(const std::string& name);

  // Runs one frame of kFrameSeconds (starting the app first if needed).
  void frame();
  void frames(int n);

  // The log while this app lives: every entry is kept here and passed to the
  // listener; errors are counted.
  void set_log_listener(std::function<void(const scene::LogEntry&)> listener) { log_listener_ = std::move(listener); }
  const std::vector<scene::LogEntry>& log_entries() const { return log_entries_; }
  std::size_t error_count() const { return error_count_; }

 private:
  void on_log(const scene::LogEntry& e);
  std::string load_now(const std::string& name);

  HeadlessOptions options_;
  std::function<void(const scene::LogEntry&)> log_listener_;
  std::vector<scene::LogEntry> log_entries_;
  std::size_t error_count_ = 0;
  std::string data_path_;
  bool started_ = false;
  std::string start_error_;

  // Services first: the world goes before them.
  RecordingAudio audio_;
  scene::AudioSink* previous_sink_ = nullptr;  // put back when this app goes
  std::unique_ptr<scene::Resources> resources_;
  std::unique_ptr<scene::Host> host_;
  scene::RecordingHost* recording_host_ = nullptr;
  std::unique_ptr<scene::DataFolder> data_;  // a temporary one removes itself
  std::unique_ptr<scene::HttpTransport> http_;
  scene::FakeTransport* fake_http_ = nullptr;
  std::unique_ptr<scene::CameraDevices> cameras_;
  std::unique_ptr<scene::World> world_;
};

}  // namespace platform
