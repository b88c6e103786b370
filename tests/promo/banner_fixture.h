// banner_fixture.h: what the banner tests share: the real banner server
// (tools/banner_server.py, run as a child process on 127.0.0.1 with a routes
// file the test rewrites) and a world with the real libcurl transport, a
// data folder on disk that outlives one start of the app, a recording host
// and a date the test sets.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "game/game_scripts.h"
#include "platform/common/curl_transport.h"
#include "platform/common/posix_data_folder.h"
#include "promo/banner_settings.h"
#include "scene/events.h"
#include "scene/host.h"
#include "scene/log.h"
#include "scene/object.h"
#include "scene/prefs.h"
#include "scene/ui.h"
#include "scene/web.h"
#include "scene/world.h"
#include "shell/local_date.h"

extern char** environ;

namespace gb::testing {

inline std::filesystem::path fresh_temp_dir(const std::string& stem) {
  std::random_device rd;
  auto p = std::filesystem::temp_directory_path() / (stem + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(p);
  return p;
}

// tools/banner_server.py on a free port of 127.0.0.1. Its answers come from
// a routes file (JSON, format in the script) that set_routes() replaces; its
// requests are read back from its log.
class BannerServer {
 public:
  BannerServer() : dir_(fresh_temp_dir("gb_banner_server_")) {
    set_routes("{}");
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    const std::string script = std::string(GB_SOURCE_DIR) + "/tools/banner_server.py";
    const std::string routes = (dir_ / "routes.json").string(), log = (dir_ / "requests.txt").string();
    std::vector<std::string> args = {"python3", script, "--port", "0", "--config", routes, "--log", log};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = ::posix_spawnp(&pid_, "python3", &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    ::close(out[1]);
    if (rc != 0) {
      ::close(out[0]);
      throw std::runtime_error("cannot start python3 " + script);
    }
    std::string line;
    char c;
    while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(out[0]);
    port_ = std::atoi(line.c_str());
    if (port_ <= 0) throw std::runtime_error("the banner server did not say its port");
  }
  ~BannerServer() {
    stop();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  BannerServer(const BannerServer&) = delete;
  BannerServer& operator=(const BannerServer&) = delete;

  // The server goes away (an offline day): nothing answers on its port.
  void stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }

  std::string base(const std::string& folder = "daily") const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/" + folder;
  }
  // Replaces the routes (whole file written under another name and renamed).
  void set_routes(const std::string& json) {
    const auto tmp = dir_ / "routes.json.new";
    std::ofstream(tmp) << "{\"routes\": " << json << "}";
    std::filesystem::rename(tmp, dir_ / "routes.json");
  }
  // Every request so far, "GET /path?query", in order.
  std::vector<std::string> requests() const {
    std::vector<std::string> out;
    std::ifstream in(dir_ / "requests.txt");
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  int count(const std::string& path_part) const {
    int n = 0;
    for (const std::string& r : requests())
      if (r.find(path_part) != std::string::npos) ++n;
    return n;
  }

 private:
  std::filesystem::path dir_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// Name parts every banner test uses; files are "<base>/t.s.m.txt", "..._1.png".
inline constexpr const char* kNames = "t.s.m";

// The routes of a text and pictures: `pictures` as "png" answers (JSON).
inline std::string routes(const std::string& folder, const std::string& text_answer,
                          const std::vector<std::string>& pictures) {
  std::ostringstream o;
  o << "{\"/" << folder << "/" << kNames << ".txt\": " << text_answer;
  for (std::size_t i = 0; i < pictures.size(); ++i)
    o << ", \"/" << folder << "/" << kNames << "_" << (i + 1) << ".png\": " << pictures[i];
  o << "}";
  return o.str();
}
inline std::string text(const std::string& t) { return "{\"text\": \"" + t + "\"}"; }
// A picture of noise padded to exactly `bytes` bytes (0: not padded).
inline std::string png(int bytes, int seed = 1, int w = 100, int h = 100) {
  std::string s = "{\"png\": {\"size\": [" + std::to_string(w) + ", " + std::to_string(h) + "], \"seed\": " +
                  std::to_string(seed);
  if (bytes > 0) s += ", \"bytes\": " + std::to_string(bytes);
  return s + "}}";
}

// One start of the app after another over the same data folder; each start
// is a fresh world (statics reset, stored settings read from the disk).
class BannerApp {
 public:
  BannerApp() : BannerApp(platform::CurlTransport::Timeouts{}) {}
  explicit BannerApp(platform::CurlTransport::Timeouts timeouts)
      : dir_(fresh_temp_dir("gb_banner_data_")), http_(timeouts) {
    scene::log().set_echo(false);
    local_date_source = [this] { return date; };
  }
  ~BannerApp() {
    world_.reset();
    local_date_source = nullptr;
    promo::banner_settings_source = nullptr;
    scene::log().set_echo(true);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Banners from `server`: the daily carousel from /daily, the rotating
  // banners from /rotating and /rotating1.
  void use(const BannerServer& server) {
    promo::BannerSettings s;
    s.daily_location = server.base("daily");
    s.rotating_locations = {server.base("rotating")};
    s.rotating_locations1 = {server.base("rotating1")};
    s.package_name = "t";
    s.size = "s";
    s.market_name = "m";
    s.store_page = "https://store.example/apps/details";
    promo::banner_settings_source = [s] { return s; };
  }

  // A new start of the app: the previous world goes, a new one comes.
  scene::World& start() {
    world_.reset();
    scene::log().clear();
    data_ = std::make_unique<platform::PosixDataFolder>(dir_.string());
    host.clear();
    scene::Services s;
    s.scripts = &game_scripts();
    s.host = &host;
    s.data = data_.get();
    s.http = &http_;
    world_ = std::make_unique<scene::World>(s);
    world_->events().record(true);
    return *world_;
  }
  scene::World& w() { return *world_; }

  // A banner object: a UI image, inactive until a script shows it.
  scene::GameObject& banner(const std::string& name) {
    scene::GameObject& o = world_->create(name);
    o.make_rect();
    o.add<scene::UiImage>();
    o.set_active(false);
    return o;
  }
  template <class T>
  T& script(const std::string& name) {
    return world_->add_script<T>(world_->create(name));
  }

  void frame() { world_->frame(1.0f / 60.0f); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Frames until `done` holds. While a web request is out, real time passes
  // between frames, so the answer comes in a few game frames; false after
  // `seconds` of real time.
  bool until(const std::function<bool()>& done, double seconds = 30) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      if (world_->web().in_flight() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      frame();
    }
    return true;
  }
  // Frames until no request is out and `settle` more frames have run.
  bool quiet(int settle = 12, double seconds = 30) {
    int calm = 0;
    return until([&] { calm = world_->web().in_flight() == 0 ? calm + 1 : 0; return calm > settle; }, seconds);
  }

  // Files in the data folder, sorted (temporary files too).
  std::vector<std::string> files() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  bool logged(const std::string& id) const {
    for (const scene::LogEntry& e : scene::log().entries())
      if (e.id == id) return true;
    return false;
  }
  std::string host_call(const std::string& method) const {
    for (const scene::HostCall& c : host.calls())
      if (c.method == method) return c.arg ? *c.arg : std::string();
    return "(no call)";
  }

  LocalDate date{2026, 359, 25};
  scene::RecordingHost host;

 private:
  std::filesystem::path dir_;
  platform::CurlTransport http_;
  std::unique_ptr<platform::PosixDataFolder> data_;
  std::unique_ptr<scene::World> world_;
};

}  // namespace gb::testing
