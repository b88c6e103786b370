// web_main.cpp: the browser game's entry point (gunbench.html/.js/.wasm).
// main() starts what must finish before the game can: the browser's stored
// data (IDBFS) is read, the page's AssetPreparer (web/js/assets.js) turns the
// shipped sprite sources and the first scene's compressed sounds in
// /resources into the atlas pages and clips the game reads (the other sounds
// follow behind the first frame), and the page's CameraFeeds lists the
// cameras. The main loop (emscripten_set_main_loop: one call per animation
// frame) waits for that, then starts the WebApp and runs its frames.
//
// Page address options: ?scene=NAME (first scene), ?seed=N, ?audio_buffer=N
// (frames per Web Audio callback), ?figures=1 (the figures overlay), ?test=1 (the
// test hook, web/js/test_hook.js);
// with the test hook, &banners=BASE takes the banners from a banner server
// (BASE/daily, BASE/rotating, BASE/rotating1) instead of the build's servers.
// Exported to the page: gb_back, gb_acceleration, gb_flush, gb_page_shown,
// gb_test_state, gb_test_locate (and gb_audio_mix, gb_host_callback in the
// backend). See docs/web.md.
#include <emscripten/emscripten.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/game_description.h"
#include "platform/common/first_scene.h"
#include "platform/web/idbfs_data_folder.h"
#include "platform/web/web_app.h"
#include "platform/web/web_audio.h"
#include "promo/banner_address.h"
#include "promo/banner_settings.h"
#include "scene/log.h"

namespace {

using platform::web::WebApp;

std::unique_ptr<WebApp> g_app;
platform::web::WebOptions g_options;
enum class Phase { preparing, running, failed } g_phase = Phase::preparing;

EM_JS(char*, gb_page_query, (), {
  var s = location.search || "";
  var n = lengthBytesUTF8(s) + 1;
  var p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
});

// Starts the page's preparation of the resources for the first scene `scene`;
// state: 0 going, 1 done, -1 failed.
EM_JS(void, gb_prepare_start, (const char* root, const char* scene), {
  var r = UTF8ToString(root), first = UTF8ToString(scene);
  Module['gbPrepared'] = 0;
  var a = window['gunbenchAssets'];
  if (!a) { Module['gbPrepared'] = 1; return; }
  a['prepare'](FS, r, first).then(function() { Module['gbPrepared'] = 1; }, function(e) {
    console.error('gunbench: preparing the resources failed: ' + e);
    Module['gbPrepareError'] = String(e);
    Module['gbPrepared'] = -1;
  });
});
EM_JS(int, gb_prepare_state, (), {
  var cams = window['gunbenchCameras'];
  if (cams && !cams['listed']) return 0;
  return Module['gbPrepared'] | 0;
});
// The first frame is drawn: the page prepares the rest of the resources.
EM_JS(void, gb_prepare_rest, (), {
  var a = window['gunbenchAssets'];
  if (a) a['startRest']();
});
EM_JS(void, gb_page_ready, (), {
  if (Module['gbReady']) Module['gbReady']();
});
// Marks on the page's performance timeline (bench/web_timeline.js reads them).
EM_JS(void, gb_page_mark, (const char* name), {
  if (self.performance && performance.mark) performance.mark(UTF8ToString(name));
});
EM_JS(void, gb_page_failed, (const char* why), {
  var w = UTF8ToString(why);
  console.error('gunbench: ' + w);
  if (Module['gbFailed']) Module['gbFailed'](w);
});

std::string query_value(const std::string& query, const std::string& key) {
  std::size_t at = 0;
  while (at < query.size()) {
    if (query[at] == '?' || query[at] == '&') ++at;
    std::size_t end = query.find('&', at);
    if (end == std::string::npos) end = query.size();
    std::string pair = query.substr(at, end - at);
    std::size_t eq = pair.find('=');
    if (pair.substr(0, eq) == key) return eq == std::string::npos ? "1" : pair.substr(eq + 1);
    at = end;
  }
  return {};
}

bool plain_name(const std::string& s) {
  if (s.empty() || s.size() > 64) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}

// The test hook's banner server (tools/banner_server.py's folders).
void use_banner_server(const std::string& base) {
  if (!gb::promo::web_address(base)) {
    scene::log().warning("web.banners_refused", "banners=" + base + " is not an http or https address");
    return;
  }
  gb::promo::banner_settings_source = [base] {
    gb::promo::BannerSettings s = gb::promo::build_banner_settings();
    s.daily_location = base + "/daily";
    s.rotating_locations = {base + "/rotating"};
    s.rotating_locations1 = {base + "/rotating1"};
    return s;
  };
}

void fail(const std::string& why) {
  g_phase = Phase::failed;
  emscripten_cancel_main_loop();
  gb_page_failed(why.c_str());
}

void loop() {
  if (g_phase == Phase::preparing) {
    int assets = gb_prepare_state();
    int store = platform::web::IdbfsDataFolder::load_state();
    if (assets < 0) return fail("the game's pictures and sounds could not be prepared");
    if (assets == 0 || store == 0) return;
    g_app = std::make_unique<WebApp>();
    std::string error;
    if (!g_app->start(g_options, error)) return fail(error);
    g_phase = Phase::running;
    gb_page_mark("gunbench-started");
    gb_page_ready();
  }
  if (g_phase == Phase::running) {
    static bool drawn = false;
    g_app->frame();
    if (!drawn) {
      gb_page_mark("gunbench-first-frame");
      gb_prepare_rest();
    }
    drawn = true;
  }
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void gb_back() {
  if (g_app) g_app->input().back();
}

// The device's acceleration in g, on the engine's axes (web/js/host.js converts).
EMSCRIPTEN_KEEPALIVE void gb_acceleration(float x, float y, float z) {
  if (g_app) g_app->input().acceleration({x, y, z});
}

// The page is being hidden or closed: the stored settings are written.
EMSCRIPTEN_KEEPALIVE void gb_flush() {
  if (g_app) g_app->flush();
}

// Test hook (?test=1 only): the state as JSON, and where to touch an object.
EMSCRIPTEN_KEEPALIVE const char* gb_test_state() {
  static std::string s;
  s = g_app && g_app->options().test ? g_app->test_state() : "null";
  return s.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* gb_test_locate(const char* name) {
  static std::string s;
  s = g_app && g_app->options().test && name ? g_app->test_locate(name) : "null";
  return s.c_str();
}

}  // extern "C"

int main() {
  char* q = gb_page_query();
  std::string query = q ? q : "";
  std::free(q);
  g_options.game = &gb::game_description();
  g_options.test = query_value(query, "test") == "1";
  g_options.figures = query_value(query, "figures") == "1";
  if (std::string s = query_value(query, "scene"); plain_name(s)) g_options.scene = s;
  if (std::string s = query_value(query, "banners"); g_options.test && !s.empty()) use_banner_server(s);
  if (std::string s = query_value(query, "seed"); !s.empty() && s.size() < 19 &&
                                                  s.find_first_not_of("0123456789") == std::string::npos)
    g_options.seed = std::strtoull(s.c_str(), nullptr, 10);
  else
    g_options.seed = static_cast<std::uint64_t>(emscripten_get_now() * 1000.0);
  if (std::string s = query_value(query, "audio_buffer"); !s.empty() && s.size() < 6 &&
                                                          s.find_first_not_of("0123456789") == std::string::npos)
    g_options.audio_buffer = std::atoi(s.c_str());
  else
    g_options.audio_buffer = platform::web::WebAudio::kBufferFrames;

  platform::web::IdbfsDataFolder::mount();
  // The scene WebApp::start loads, so the page decodes that scene's sounds first.
  if (g_options.scene.empty()) g_options.scene = platform::first_scene(*g_options.game, g_options.resources);
  gb_prepare_start(g_options.resources.c_str(), g_options.scene.c_str());
  // One call per animation frame; main returns and the page keeps running.
  emscripten_set_main_loop(loop, 0, 0);
  return 0;
}
