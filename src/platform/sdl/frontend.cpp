// frontend.cpp: the window's events, the draw hook, the flash, screenshots
// and frame pacing.
#include "platform/sdl/frontend.h"

#include <algorithm>
#include <fstream>
#include <thread>

#include "audio/mixer.h"
#include "platform/sdl/browser.h"
#include "render/renderer.h"
#include "scene/audio_source.h"
#include "scene/image.h"
#include "scene/log.h"
#include "scene/world.h"

namespace platform::sdl {

namespace {
constexpr long kReapEveryFrames = 120;
}

Frontend::Frontend() = default;

Frontend::~Frontend() { close(); }

bool Frontend::open(const FrontendOptions& options, std::string& error) {
  options_ = options;
  if (SDL_Init(0) != 0) {
    error = std::string("SDL did not start: ") + SDL_GetError();
    return false;
  }
  sdl_ = true;
  if (!window_.open(options.window, error)) {
    close();
    return false;
  }
  renderer_ = std::make_unique<render::Renderer>();
  audio::MixerSettings ms;
  ms.sample_rate = AudioOutput::kSampleRate;
  mixer_ = std::make_unique<audio::Mixer>(ms);
  if (options.sound) audio_.open(*mixer_, options.audio_buffer_frames);
  figures_ = options.figures;
  gamepads_.open();
  int w = 0, h = 0, fw = 0, fh = 0;
  window_.size(w, h);
  window_.framebuffer_size(fw, fh);
  input_.set_sizes(w, h, fw, fh);
  scene::log().info("desktop.window", "window " + std::to_string(w) + "x" + std::to_string(h) + ", framebuffer " +
                                          std::to_string(fw) + "x" + std::to_string(fh) +
                                          (window_.vsync() ? ", vsync" : ", no vsync"));
  return true;
}

void Frontend::close() {
  detach();
  audio_.close();  // before the mixer goes: no callback runs after this
  gamepads_.close();
  renderer_.reset();
  mixer_.reset();
  window_.close();
  if (sdl_) SDL_Quit();
  sdl_ = false;
}

bool Frontend::attach(scene::World& world) {
  detach();
  if (!renderer_->init(world.resources())) {
    scene::log().error("desktop.renderer", "the renderer could not start; nothing will be drawn");
    return false;
  }
  world_ = &world;
  world.set_draw_hook([this](scene::World& w) { draw(w); });
  if (audio_.is_open()) {
    previous_sink_ = scene::audio_sink();
    scene::set_audio_sink(mixer_.get());
  }
  before_frame();
  return true;
}

void Frontend::detach() {
  if (!world_) return;
  world_->set_draw_hook(nullptr);
  if (mixer_ && scene::audio_sink() == mixer_.get()) scene::set_audio_sink(previous_sink_);
  previous_sink_ = nullptr;
  renderer_->shutdown();
  world_ = nullptr;
}

bool Frontend::set_audio_buffer(int frames) {
  if (!audio_.is_open() || !AudioOutput::valid_buffer_frames(frames) || audio_.buffer_frames() == frames) return false;
  // Closing waits for a callback in progress; the mixer keeps its voices.
  audio_.close();
  if (!audio_.open(*mixer_, frames)) {
    if (world_ && scene::audio_sink() == mixer_.get()) scene::set_audio_sink(previous_sink_);
    return false;
  }
  return true;
}

double Frontend::seconds_since(Clock::time_point t) const {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

void Frontend::handle_window_event(const SDL_Event& e) {
  if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && world_) input_.release_all(*world_);
}

bool Frontend::poll(bool player_input) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        continue;
      case SDL_WINDOWEVENT:
        handle_window_event(e);
        continue;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_F11) {
          if (!e.key.repeat) window_.toggle_fullscreen();
          continue;
        }
        if (e.key.keysym.sym == SDLK_F3) {
          if (!e.key.repeat) figures_ = !figures_;
          continue;
        }
        break;
      default:
        break;
    }
    if (player_input && world_) mark_press(e);
    if (gamepads_.handle(e)) continue;
    if (player_input && world_) input_.handle(e, *world_);
  }
  return !quit_;
}

void Frontend::mark_press(const SDL_Event& e) {
  const bool press = (e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID) ||
                     e.type == SDL_FINGERDOWN || (e.type == SDL_KEYDOWN && !e.key.repeat) ||
                     e.type == SDL_CONTROLLERBUTTONDOWN;
  if (!press) return;
  // The event's own time (milliseconds of SDL's clock), not when it was read.
  const Uint32 waited = SDL_GetTicks() - e.common.timestamp;
  mixer_->mark_touch(Clock::now() - std::chrono::milliseconds(waited < 1000 ? waited : 0));
}

void Frontend::draw_figures(int fb_w, int fb_h) {
  render::Figures f;
  f.frame_ms = frame_clock_.mean_ms();
  f.slowest_frame_ms = frame_clock_.slowest_ms();
  f.sound = audio_.is_open();
  f.device = "SDL " + audio_.driver();
  f.buffer_frames = audio_.buffer_frames();
  f.sample_rate = audio_.sample_rate();
  // SDL tells the buffer it asks for, not what the system adds after it.
  f.output_latency_ms = -1;
  const audio::Mixer::TouchToSound t = mixer_->last_touch_to_sound();
  if (t.count > 0) f.touch_to_sound_ms = t.ms();
  renderer_->draw_figures(render::figure_lines(f), fb_w, fb_h);
}

void Frontend::before_frame() {
  if (!world_) return;
  int w = 0, h = 0, fw = 0, fh = 0;
  window_.size(w, h);
  window_.framebuffer_size(fw, fh);
  input_.set_sizes(w, h, fw, fh);
  if (fw > 0 && fh > 0 && (fw != world_->screen_width() || fh != world_->screen_height())) world_->set_screen(fw, fh);
  input_.before_frame(*world_);
}

void Frontend::flash() {
  const Clock::time_point now = Clock::now();
  if (!flash_pacer_.allow(std::chrono::duration<double>(now.time_since_epoch()).count())) return;
  flashing_ = true;
  flash_start_ = now;
}

void Frontend::notice(const std::string& text) {
  window_.set_title(window_.title() + " \xE2\x80\x94 " + text);
  noticing_ = true;
  notice_start_ = Clock::now();
}

void Frontend::request_screenshot(std::string path) {
  screenshot_path_ = std::move(path);
  screenshot_error_.clear();
  screenshot_saved_ = false;
}

void Frontend::save_screenshot(int fb_w, int fb_h) {
  std::string path;
  path.swap(screenshot_path_);
  scene::Image img = render::read_pixels(fb_w, fb_h);
  // The window is opaque: what GL keeps in alpha is not part of the picture.
  for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  std::string png = scene::encode_png(img);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  out.close();
  if (png.empty() || !out) {
    screenshot_error_ = "the screenshot could not be written to " + path;
    scene::log().error("desktop.screenshot", screenshot_error_);
    return;
  }
  screenshot_saved_ = true;
  scene::log().info("desktop.screenshot", "saved " + path + " (" + std::to_string(fb_w) + "x" + std::to_string(fb_h) + ")");
}

void Frontend::pace() {
  // Also with vsync: some drivers accept a swap interval and do not wait.
  double shortest = std::max(options_.min_frame_seconds, kShortestFrameSeconds);
  Clock::time_point now = Clock::now();
  if (presented_ && shortest > 0) {
    auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(shortest));
    Clock::time_point due = last_present_ + step;
    if (now < due) {
      std::this_thread::sleep_until(due);
      // Frames keep an even rhythm; a frame that ran late starts a new one.
      last_present_ = due;
      return;
    }
  }
  last_present_ = now;
  presented_ = true;
}

void Frontend::draw(scene::World& w) {
  // Every sound of the frame has been started: a press's mark ends here.
  mixer_->clear_touch();
  const Clock::time_point now = Clock::now();
  if (frames_drawn_ > 0) frame_clock_.add(std::chrono::duration<double>(now - last_draw_).count());
  last_draw_ = now;
  int fw = 0, fh = 0;
  window_.framebuffer_size(fw, fh);
  // One frame in flight: the frame before this one (which the driver drew
  // while this frame's update ran) is waited for before this one is sent.
  // It keeps what is shown one frame behind the game at most, and a software
  // driver (llvmpipe) from queueing frames it has not drawn yet, each of
  // which holds over a megabyte of its memory (75 MB on a walk through every
  // weapon without this).
  glFinish();
  renderer_->draw(w, fw, fh);
  if (flashing_) {
    double t = seconds_since(flash_start_);
    if (t < kFlashSeconds)
      renderer_->draw_overlay({1, 1, 1, FlashPacer::kPeakOpacity * static_cast<float>(1.0 - t / kFlashSeconds)}, fw, fh);
    else
      flashing_ = false;
  }
  if (figures_) draw_figures(fw, fh);
  if (!screenshot_path_.empty()) save_screenshot(fw, fh);
  window_.swap();
  pace();
  mixer_->collect();
  ++frames_drawn_;
  if (noticing_ && seconds_since(notice_start_) > kNoticeSeconds) {
    window_.set_title(window_.title());
    noticing_ = false;
  }
  if (++frames_since_reap_ >= kReapEveryFrames) {
    reap_browser_processes();
    frames_since_reap_ = 0;
  }
  if (poll_in_draw_) {
    if (!poll(false)) throw WindowClosed();
    int sw = 0, sh = 0;
    window_.framebuffer_size(sw, sh);
    if (sw > 0 && sh > 0 && (sw != w.screen_width() || sh != w.screen_height())) w.set_screen(sw, sh);
  }
}

}  // namespace platform::sdl
