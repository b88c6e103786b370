// web_app.cpp: the services, the canvas, the frame and the test hook's view.
#include "platform/web/web_app.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "audio/mixer.h"
#include "platform/common/first_scene.h"
#include "platform/headless/hit_test.h"
#include "platform/web/fetch_transport.h"
#include "platform/web/idbfs_data_folder.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_cameras.h"
#include "platform/web/web_host.h"
#include "render/layout_check.h"
#include "render/renderer.h"
#include "scene/audio_source.h"
#include "scene/data_folder.h"
#include "scene/log.h"
#include "scene/object.h"
#include "scene/prefs.h"
#include "scene/resources.h"
#include "scene/scene_manager.h"
#include "scene/ui.h"
#include "scene/world.h"

namespace platform::web {

using nlohmann::json;

namespace {

// Fetches `url` (relative to the page) into the file `path`; the state it
// leaves in Module.gbFallbackFont: 0 going, 1 written, -1 failed (the reason
// in Module.gbFallbackFontError).
EM_JS(void, gb_fetch_file, (const char* url, const char* path), {
  var u = UTF8ToString(url), p = UTF8ToString(path);
  Module['gbFallbackFont'] = 0;
  fetch(u).then(function(r) {
    // fetch() resolves for answers such as 404 as well. Throwing sends them to the catch below, so
    // an error page is not written out as a font.
    if (!r.ok) throw new Error('HTTP status ' + r.status);
    return r.arrayBuffer();
  }).then(function(b) {
    // The file must be complete before the state becomes 1, since take_font() loads it as soon as
    // it sees that value. A failed write also ends in the catch.
    FS.writeFile(p, new Uint8Array(b));
    Module['gbFallbackFont'] = 1;
  }).catch(function(e) {
    Module['gbFallbackFontError'] = String(e && e.message || e);
    Module['gbFallbackFont'] = -1;
  });
});
// The "| 0" turns an unset state into 0.
EM_JS(int, gb_fetch_file_state, (), { return Module['gbFallbackFont'] | 0; });
// What the page prepares behind the first frame (web/js/assets.js): 0 going,
// 1 all written, -1 failed (the reason in Module.gbRestError).
EM_JS(int, gb_rest_state, (), {
  var a = window['gunbenchAssets'];
  if (!a) return 1;
  if (a['restState'] < 0) Module['gbRestError'] = a['restError'];
  return a['restState'] | 0;
});
// Module[key] as text (malloc'd; module_text frees it).
EM_JS(char*, gb_module_text, (const char* key), {
  var s = String(Module[UTF8ToString(key)] || "");
  var n = lengthBytesUTF8(s) + 1;
  var p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
});

// The text is copied into the string before the malloc'd block is freed. An absent key gives an
// empty string.
std::string module_text(const char* key) {
  char* p = gb_module_text(key);
  std::string s = p ? p : "";
  std::free(p);
  return s;
}

}  // namespace

WebApp::WebApp() = default;

// The order matters. Settings are flushed while the world exists, the audio callback loses its
// mixer before the mixer dies, and the renderer shuts down while its GL context is still there.
// The checks let this run after a start() that stopped halfway, when some members are still null.
WebApp::~WebApp() {
  if (world_) flush();
  WebAudio::set_mixer(nullptr);
  input_.detach();
  if (renderer_) renderer_->shutdown();
  world_.reset();
  if (sound_) scene::set_audio_sink(nullptr);
  WebAudio::close();
  if (context_) emscripten_webgl_destroy_context(context_);
}

bool WebApp::start(const WebOptions& options, std::string& error) {
  // Copied first because resize() reads the canvas selector from options_, not from the argument.
  options_ = options;

  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.alpha = EM_FALSE;
  attrs.depth = EM_FALSE;
  attrs.stencil = EM_FALSE;
  attrs.antialias = EM_FALSE;
  attrs.majorVersion = 1;
  attrs.minorVersion = 0;
  attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  context_ = emscripten_webgl_create_context(options.canvas, &attrs);
  // Failure comes back as zero or a negative code. The handle is put back to 0 so that the
  // destructor does not try to destroy a context that was never made.
  if (context_ <= 0) {
    error = "this browser gave no WebGL context";
    context_ = 0;
    return false;
  }
  emscripten_webgl_make_context_current(context_);
  // Sets fb_w_ and fb_h_ before they go into the services below. The world does not exist yet, so
  // resize() skips telling it.
  resize();

  resources_ = std::make_unique<scene::Resources>(options.resources, *options.game->scripts);
  files_arriving_ = gb_rest_state() == 0;
  resources_->set_files_arriving(files_arriving_);
  data_ = std::make_unique<IdbfsDataFolder>();
  http_ = std::make_unique<FetchTransport>();
  cameras_ = std::make_unique<WebCameraDevices>();
  host_ = std::make_unique<WebHost>(options.game->host_receivers);

  // The mixer runs at the context's rate (44100 where the browser allows it).
  int rate = WebAudio::create(options.audio_buffer);
  // With a rate of 0, mixer_ stays null and sound_ false, and the game still starts; that is why
  // later uses of mixer_ are guarded. The mixer gets the rate the context really has, which may
  // differ from the wanted one, as sound would otherwise play at the wrong pitch.
  if (rate > 0) {
    audio::MixerSettings ms;
    ms.sample_rate = rate;
    mixer_ = std::make_unique<audio::Mixer>(ms);
    scene::set_audio_sink(mixer_.get());
    WebAudio::set_mixer(mixer_.get());
    sound_ = true;
  }

  // The services are passed as raw pointers and stay owned by this object, so they must outlive
  // the world.
  scene::Services s;
  s.scripts = options.game->scripts;
  s.resources = resources_.get();
  s.host = host_.get();
  s.data = data_.get();
  s.http = http_.get();
  s.cameras = cameras_.get();
  s.seed = options.seed;
  s.screen_width = fb_w_;
  s.screen_height = fb_h_;
  world_ = std::make_unique<scene::World>(s);
  host_->set_world(world_.get());
  if (options.test) {
    world_->events().set_listener([this](const scene::Event& e) {
      events_.push_back(e.to_json());
      // Keeps the newest kKeptEvents: the 401st event pushes out the first.
      if (events_.size() > kKeptEvents) events_.pop_front();
    });
  }

  renderer_ = std::make_unique<render::Renderer>();
  if (!renderer_->init(*resources_)) {
    error = "the renderer could not start (see the log)";
    return false;
  }
  // A refused atlas does not fail the start: the game runs without text until take_font() has
  // loaded the file.
  if (!renderer_->font().loaded()) fetch_font();
  // This hook is the one route to draw(); frame() does not call it itself.
  world_->set_draw_hook([this](scene::World& w) { draw(w); });
  input_.attach(*world_, options.canvas);

  std::string scene_name = options.scene.empty() ? first_scene(*options.game, options.resources) : options.scene;
  if (!world_->scenes().load(scene_name)) {
    error = "scene \"" + scene_name + "\" could not be loaded";
    // Adds just the first error in the log to the message, which need not be the last thing that
    // went wrong.
    for (const scene::LogEntry& e : scene::log().entries())
      if (e.level == scene::LogLevel::error) {
        error += ": " + e.text;
        break;
      }
    return false;
  }
  scene::log().info("web.started", "scene " + scene_name + ", " + std::to_string(fb_w_) + "x" +
                                       std::to_string(fb_h_) + " pixels");
  // Taken after loading, so that the time spent starting does not count as part of the first
  // frame.
  last_ms_ = emscripten_get_now();
  return true;
}

// The page ships the baked glyph atlas only; the TrueType file it was baked
// from waits beside the page (web/tools/bundle.js) for this case. Text is
// drawn once it has come and been rasterised (a few frames later).
void WebApp::fetch_font() {
  // With the default resources folder this is /resources/fonts/DejaVuSans.ttf in the in-memory
  // file system, while the URL is fallback/fonts/DejaVuSans.ttf relative to the page.
  font_file_ = options_.resources + "/fonts/" + kFontName + ".ttf";
  const std::string url = std::string(kFallbackFolder) + "/fonts/" + kFontName + ".ttf";
  scene::log().warning("web.font", "the baked glyph atlas was refused; text is drawn once " + url +
                                       " has been fetched and rasterised");
  gb_fetch_file(url.c_str(), font_file_.c_str());
  font_fetching_ = true;
}

void WebApp::take_font() {
  const int state = gb_fetch_file_state();
  if (state == 0) return;
  // Cleared for success and failure alike, so frame() stops polling and the outcome is handled and
  // logged once.
  font_fetching_ = false;
  if (state < 0) {
    scene::log().error("web.font", std::string(kFallbackFolder) + "/fonts/" + kFontName + ".ttf could not be fetched (" +
                                       module_text("gbFallbackFontError") + "); text is not drawn");
    return;
  }
  renderer_->load_font(font_file_);  // logs what it made, or why it could not
}

void WebApp::take_files() {
  const int state = gb_rest_state();
  if (state == 0) return;
  // The wait ends on failure too; otherwise the resources would count as still arriving for as
  // long as the page is open.
  files_arriving_ = false;
  resources_->set_files_arriving(false);
  if (state < 0)
    scene::log().error("web.prepare", "the pictures and sounds could not all be prepared (" + module_text("gbRestError") +
                                          "); those missing are reported where they are used");
}

void WebApp::resize() {
  double w = 0, h = 0;
  emscripten_get_element_css_size(options_.canvas, &w, &h);
  // A 390 x 844 CSS canvas at a device ratio of 3 is clamped to 2 and gets 780 x 1688 pixels. A
  // ratio below 1, as on a zoomed-out page, counts as 1.
  double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
  // At least one pixel each way, even for a hidden canvas of size 0, because test_locate() divides
  // by these sizes.
  int fw = std::max(1, static_cast<int>(std::lround(w * ratio)));
  int fh = std::max(1, static_cast<int>(std::lround(h * ratio)));
  // Setting a canvas's size clears it and reallocates its buffer, so it is done only on a real
  // change.
  if (fw != fb_w_ || fh != fb_h_) {
    emscripten_set_canvas_element_size(options_.canvas, fw, fh);
    fb_w_ = fw;
    fb_h_ = fh;
  }
  css_w_ = w;
  css_h_ = h;
  // Passed on at every call, since the CSS size can change while the rounded pixel size stays the
  // same.
  input_.set_sizes(w, h, fb_w_, fb_h_);
  if (world_) world_->set_screen(fb_w_, fb_h_);
}

void WebApp::frame() {
  // A font or files that have arrived are taken in before the world runs, so this frame can
  // already use them.
  if (font_fetching_) take_font();
  if (files_arriving_) take_files();
  resize();
  input_.before_frame();
  double now = emscripten_get_now();
  float dt = static_cast<float>((now - last_ms_) / 1000.0);
  last_ms_ = now;
  // The clock gets the true time and the world a clamped one: after a 2 s pause the figures show 2
  // s, while the game advances by 1/15 s.
  frame_clock_.add(dt);
  // A press since the last frame is handled by this one; the first sound
  // it starts is timed by the mixer.
  std::chrono::steady_clock::time_point pressed;
  // take_press() comes first in the condition so that the press is consumed even when there is no
  // mixer.
  if (input_.take_press(pressed) && mixer_) mixer_->mark_touch(pressed);
  world_->frame(std::clamp(dt, 0.0f, kLongestFrame));
  if (mixer_) {
    // Drops a mark that no sound used, so that a sound started in a later frame is not timed from
    // this press.
    mixer_->clear_touch();
    mixer_->collect();
  }
  // Counts from the first frame that saw the change, and further changes do not restart it:
  // settings seen dirty at 5000 ms are written by the first frame at or after 6000 ms, even if
  // they keep changing. If they are still dirty after the flush, another full wait begins, so a
  // write that did not succeed is not repeated on every frame.
  if (!world_->prefs().dirty()) {
    dirty_since_ms_ = -1;
  } else if (dirty_since_ms_ < 0) {
    dirty_since_ms_ = now;
  } else if (now - dirty_since_ms_ >= kAutoFlushSeconds * 1000.0) {
    flush();
    dirty_since_ms_ = -1;
  }
}

void WebApp::draw(scene::World& w) {
  // The scene goes first so that the figures lie on top of it.
  renderer_->draw(w, fb_w_, fb_h_);
  if (!options_.figures) return;
  render::Figures f;
  f.frame_ms = frame_clock_.mean_ms();
  f.slowest_frame_ms = frame_clock_.slowest_ms();
  f.sound = sound_;
  f.device = "Web Audio";
  f.buffer_frames = WebAudio::buffer_frames();
  f.sample_rate = WebAudio::sample_rate();
  f.output_latency_ms = WebAudio::output_latency_ms();
  if (mixer_) {
    const audio::Mixer::TouchToSound t = mixer_->last_touch_to_sound();
    // Set only once a touch has been timed; until then the field keeps its default.
    if (t.count > 0) f.touch_to_sound_ms = t.ms();
  }
  renderer_->draw_figures(render::figure_lines(f), fb_w_, fb_h_);
}

// Needs a world, so it must not be called before start() has made one. Calling it with nothing
// changed costs no write.
void WebApp::flush() {
  scene::Prefs& p = world_->prefs();
  if (p.dirty()) p.flush();
}

std::string WebApp::test_state() {
  json out;
  scene::World& w = *world_;
  out["frame"] = w.time().frame;
  out["time"] = w.time().time;
  out["scene"] = w.scenes().active();
  out["screen"] = {fb_w_, fb_h_};
  out["css"] = {css_w_, css_h_};
  json labels = json::object();
  // Labels are keyed by object name, so when two active texts share a name the later one in the
  // list wins.
  for (const scene::Graphic* g : w.graphics().items()) {
    if (const auto* t = dynamic_cast<const scene::Text*>(g))
      if (t->object().active_in_hierarchy()) labels[t->object().name()] = t->text();
  }
  out["labels"] = labels;
  json prefs = json::object();
  for (const auto& [k, v] : w.prefs().values())
    std::visit([&, key = k](const auto& x) { prefs[key] = x; }, v);
  out["prefs"] = prefs;
  out["prefs_dirty"] = w.prefs().dirty();
  json events = json::array();
  // With exceptions turned off in the parser, a malformed event becomes a discarded value and does
  // not abort the whole report.
  for (const std::string& e : events_) events.push_back(json::parse(e, nullptr, false));
  out["events"] = events;
  json log = json::array();
  for (const scene::LogEntry& e : scene::log().entries())
    if (e.level != scene::LogLevel::info) log.push_back({{"level", scene::to_string(e.level)}, {"id", e.id}, {"text", e.text}});
  out["log"] = log;
  out["sound"] = sound_;
  out["files_arriving"] = files_arriving_;
  out["font"] = renderer_ && renderer_->font().loaded();
  if (mixer_) {
    const audio::Mixer::TouchToSound t = mixer_->last_touch_to_sound();
    // A latency of -1 means that no touch has been timed yet, which keeps it apart from a real 0
    // ms.
    out["mixer"] = {{"voices", mixer_->active_voices()}, {"mixed_frames", mixer_->mixed_frames()},
                    {"touches_timed", t.count}, {"touch_to_sound_ms", t.count > 0 ? t.ms() : -1.0}};
  }
  out["fingers"] = input_.fingers_down();
  // What overlaps or is cut off on the screen showing (render/layout_check.h).
  out["layout"] = renderer_ ? render::layout_problems(w, renderer_->font()) : std::vector<std::string>{};
  return out.dump();
}

std::string WebApp::test_locate(const std::string& name) {
  TouchPoint p = touch_point(*world_, name);
  json out;
  if (!p.error.empty()) {
    out["error"] = p.error;
    return out.dump();
  }
  // Framebuffer pixels (origin bottom-left) to CSS pixels of the canvas (origin top-left).
  out["x"] = p.screen.x * css_w_ / fb_w_;
  // The y axis is flipped as well as scaled: with 1688 pixels over 844 CSS pixels, y = 1588 from
  // the bottom becomes (1688 - 1588) * 844 / 1688 = 50 from the top.
  out["y"] = (fb_h_ - p.screen.y) * css_h_ / fb_h_;
  out["ui"] = p.ui;
  return out.dump();
}

}  // namespace platform::web
