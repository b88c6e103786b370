// headless_app.cpp: services, world and fixed-step frames of a headless run.
#include "platform/headless/headless_app.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/common/curl_transport.h"
#include "platform/common/posix_data_folder.h"
#include "scene/audio_source.h"
#include "scene/camera_feed.h"
#include "scene/data_folder.h"
#include "scene/game.h"
#include "scene/host.h"
#include "scene/resources.h"
#include "scene/scene_manager.h"
#include "scene/script_class.h"
#include "scene/web.h"
#include "scene/world.h"

namespace platform {

namespace fs = std::filesystem;

// Builds every service a world needs from the options, runs the world in fixed steps and takes the
// services down again. The constructor redirects the process-wide log and audio sinks to this
// object, picks real or substitute services and passes plain pointers to the world; the destructor
// undoes this in an order that keeps those pointers valid. Loading goes through start or
// load_scene to load_now, which takes its failure reason from the log entries that on_log
// collects.
std::string HeadlessOptions::default_resources_dir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  fs::path dir = exe.parent_path();
  // Tries the program's folder and up to three above it. For /work/build/bin/app these are
  // /work/build/bin, /work/build, /work and the root, where the loop stops.
  for (int up = 0; up <= 3 && !dir.empty(); ++up) {
    fs::path candidate = dir / "resources";
    if (fs::is_directory(candidate, ec)) return candidate.string();
    if (dir == dir.root_path()) break;
    dir = dir.parent_path();
  }
  return {};
}

HeadlessApp::HeadlessApp(HeadlessOptions options) : options_(std::move(options)) {
  // Checked before the global sinks are changed: the destructor does not run after a throw here,
  // so nothing would restore them.
  if (!options_.game || !options_.game->scripts)
    throw std::invalid_argument("HeadlessOptions::game is not set: a headless app runs the game its entry point "
                                "describes (the game's description, with its script classes)");
  scene::log().set_sink([this](const scene::LogEntry& e) { on_log(e); });
  scene::log().set_echo(options_.echo_log);
  previous_sink_ = scene::audio_sink();
  scene::set_audio_sink(&audio_);

  const scene::ScriptRegistry& scripts = *options_.game->scripts;
  // Without a folder resources_ stays null; the world still runs, but load_now refuses each scene.
  if (!options_.resources.empty()) resources_ = std::make_unique<scene::Resources>(options_.resources, scripts);

  if (options_.host == HostMode::record) {
    auto h = std::make_unique<scene::RecordingHost>();
    // The plain pointer keeps the concrete type reachable while host_ owns the object. fake_http_
    // does the same for http_.
    recording_host_ = h.get();
    host_ = std::move(h);
  } else {
    host_ = std::make_unique<scene::NoHost>();
  }

  if (options_.data.empty()) {
    std::unique_ptr<PosixDataFolder> tmp = make_temp_data_folder();
    if (tmp) {
      // make_temp_data_folder switches removal on; keep_data switches it off again.
      tmp->set_remove_on_destroy(!options_.keep_data);
      data_path_ = tmp->root();
      data_ = std::move(tmp);
    } else {
      scene::log().error("headless.no_data_folder",
                         "no temporary data folder could be made; stored settings stay in memory");
      data_ = std::make_unique<scene::MemoryDataFolder>();
      data_path_ = data_->root();
    }
  } else {
    auto folder = std::make_unique<PosixDataFolder>(options_.data);
    if (folder->usable()) {
      data_path_ = folder->root();
      data_ = std::move(folder);
    } else {
      // Its reason is logged already; the game plays on with defaults.
      scene::log().warning("headless.no_data_folder",
                           "the data folder " + options_.data + " cannot be used; stored settings stay in memory");
      data_ = std::make_unique<scene::MemoryDataFolder>();
      data_path_ = data_->root();
    }
  }

  if (options_.fake_http) {
    auto f = std::make_unique<scene::FakeTransport>();
    fake_http_ = f.get();
    http_ = std::move(f);
  } else {
    http_ = std::make_unique<CurlTransport>();
  }
  cameras_ = std::make_unique<scene::PatternCameras>();

  // These pointers do not own anything, so the services must outlive the world.
  scene::Services s;
  s.scripts = &scripts;
  s.resources = resources_.get();
  s.host = host_.get();
  s.data = data_.get();
  s.http = http_.get();
  s.cameras = cameras_.get();
  s.seed = options_.seed;
  s.screen_width = options_.screen_width;
  s.screen_height = options_.screen_height;
  world_ = std::make_unique<scene::World>(s);
  world_->events().record(options_.record_events);
}

HeadlessApp::~HeadlessApp() {
  // The world goes first, while the services it points to still exist.
  world_.reset();
  http_.reset();  // waits for requests in flight
  data_.reset();
  // Restores the earlier sink only if this object's is still installed, so one set later by
  // someone else is left in place.
  if (scene::audio_sink() == &audio_) scene::set_audio_sink(previous_sink_);
  // The sink's lambda holds this object's address and must not outlive it.
  scene::log().set_sink(nullptr);
  scene::log().set_echo(true);
}

void HeadlessApp::on_log(const scene::LogEntry& e) {
  log_entries_.push_back(e);
  if (e.level == scene::LogLevel::error) ++error_count_;
  if (log_listener_) log_listener_(e);
}

bool HeadlessApp::start() {
  // Later calls repeat the first result; a failed start is not tried again.
  if (started_) return start_error_.empty();
  started_ = true;
  std::string first;
  // A scene named in the options wins over the game's first one. With neither, start succeeds with
  // no scene loaded.
  if (options_.scene)
    first = *options_.scene;
  else if (options_.game && !options_.game->first_scenes.empty())
    first = options_.game->first_scenes.front();
  if (!first.empty()) start_error_ = load_now(first);
  return start_error_.empty();
}

std::string HeadlessApp::load_scene(const std::string& name) {
  if (!started_) {
    // Before the start, the name becomes the starting scene, so the game's own first scene is not
    // loaded ahead of it.
    options_.scene = name;
    start();
    return start_error_;
  }
  return load_now(name);
}

std::string HeadlessApp::load_now(const std::string& name) {
  if (!resources_) return "scene \"" + name + "\": there is no resource folder to load it from";
  // Entries from this index on belong to this load. If 5 exist before it, the search for the first
  // error begins at index 5 and older errors are not blamed.
  std::size_t before = log_entries_.size();
  if (world_->scenes().load(name)) return {};
  std::string why = "scene \"" + name + "\" could not be loaded from " + options_.resources;
  for (std::size_t i = before; i < log_entries_.size(); ++i)
    if (log_entries_[i].level == scene::LogLevel::error) {
      why += ": " + log_entries_[i].text;
      break;
    }
  return why;
}

void HeadlessApp::frame() {
  // The result is not checked: after a failed load, frames still run, and start_error_ keeps the
  // reason.
  if (!started_) start();
  // The step is the same however long the frame really took, so game time depends only on the
  // number of frames.
  world_->frame(kFrameSeconds);
}

void HeadlessApp::frames(int n) {
  for (int i = 0; i < n; ++i) frame();
}

}  // namespace platform
