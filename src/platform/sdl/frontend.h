// frontend.h: everything of the desktop that a world is shown and heard
// through: the window (window.h), the renderer (src/render/), the mixer
// (src/audio/) and its audio device (audio_output.h), the gamepads
// (gamepads.h) and the player's input (input_mapper.h). It becomes a world's
// drawing (World::set_draw_hook) and sound (scene::set_audio_sink) with
// attach(). Whoever runs the frames calls poll() and before_frame() before
// each World::frame; the draw hook renders, adds the flash, takes a requested
// screenshot and swaps. Part of the desktop backend (src/platform/sdl/).
#pragma once

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/sdl/audio_output.h"
#include "platform/sdl/flash_pacer.h"
#include "platform/sdl/gamepads.h"
#include "platform/sdl/input_mapper.h"
#include "platform/sdl/window.h"
#include "render/figures_overlay.h"

namespace audio {
class Mixer;
}
namespace render {
class Renderer;
}
namespace scene {
class AudioSink;
class World;
}  // namespace scene

namespace platform::sdl {

// Thrown from the draw hook when the window is closed while someone else
// runs the frames (set_poll_in_draw): it ends the run that is going on.
class WindowClosed : public std::runtime_error {
 public:
  WindowClosed() : std::runtime_error("the window was closed") {}
};

struct FrontendOptions {
  WindowOptions window;
  bool sound = true;
  // Each frame takes at least this long in real time (0: as fast as vsync
  // lets it). Fixed-step runs use 1/60 s so that their game time is real time.
  double min_frame_seconds = 0;
  int audio_buffer_frames = AudioOutput::kDefaultBufferFrames;  // 128, 256 or 512
  bool figures = false;  // the figures overlay shown from the start (F3 toggles it)
};

class Frontend {
 public:
  static constexpr double kFlashSeconds = 0.1;   // the white flash fades out over this
  static constexpr double kNoticeSeconds = 3.0;  // a notice stays in the title this long
  // Frames are at least this long, so a game without a waiting vsync does not spin.
  static constexpr double kShortestFrameSeconds = 1.0 / 240.0;

  Frontend();
  ~Frontend();
  Frontend(const Frontend&) = delete;
  Frontend& operator=(const Frontend&) = delete;

  // Opens the window and GL, sets up the renderer's GL side later (attach),
  // opens sound and the gamepads. False with `error` when there is no window.
  bool open(const FrontendOptions& options, std::string& error);
  void close();

  // From now on `world` is drawn here and its sounds go to the mixer (when
  // a device is open). False, logged, when the renderer could not start.
  bool attach(scene::World& world);
  void detach();

  // Handles the events waiting: the window's own (quit, resize, focus,
  // F11, F3, gamepads coming and going) and, with `player_input`, the
  // player's input to the attached world, each press marked in the mixer for
  // its touch-to-sound time. False once the game should end.
  bool poll(bool player_input);
  // Before each frame of the world: its screen size (the framebuffer's
  // pixels) and the input held back for it.
  void before_frame();
  // When someone else runs the frames (a scenario), the draw hook polls the
  // window itself, ignores the player, and throws WindowClosed on a quit.
  void set_poll_in_draw(bool on) { poll_in_draw_ = on; }

  // The host's effects.
  void flash();
  bool rumble(float strength, int milliseconds) { return gamepads_.rumble(strength, milliseconds); }
  void notice(const std::string& text);
  void request_quit() { quit_ = true; }
  bool quit_requested() const { return quit_; }

  // The next drawn frame is saved as a PNG at `path`.
  void request_screenshot(std::string path);
  bool screenshot_pending() const { return !screenshot_path_.empty(); }
  // "" after a successful save; why it failed otherwise.
  const std::string& screenshot_error() const { return screenshot_error_; }
  bool screenshot_saved() const { return screenshot_saved_; }

  Window& window() { return window_; }
  InputMapper& input() { return input_; }
  audio::Mixer& mixer() { return *mixer_; }
  render::Renderer& renderer() { return *renderer_; }
  bool sound_on() const { return audio_.is_open(); }
  const AudioOutput& audio() const { return audio_; }
  // Reopens the audio device with another buffer (128, 256 or 512 frames)
  // when it is open with a different one. False when it did not reopen.
  bool set_audio_buffer(int frames);
  // The figures overlay (F3).
  void show_figures(bool on) { figures_ = on; }
  bool figures_shown() const { return figures_; }
  long frames_drawn() const { return frames_drawn_; }

 private:
  using Clock = std::chrono::steady_clock;
  double seconds_since(Clock::time_point t) const;
  void handle_window_event(const SDL_Event& e);
  void draw(scene::World& w);
  void save_screenshot(int fb_w, int fb_h);
  void pace();
  void mark_press(const SDL_Event& e);
  void draw_figures(int fb_w, int fb_h);

  FrontendOptions options_;
  Window window_;
  std::unique_ptr<render::Renderer> renderer_;
  std::unique_ptr<audio::Mixer> mixer_;
  AudioOutput audio_;
  Gamepads gamepads_;
  InputMapper input_;
  scene::World* world_ = nullptr;
  scene::AudioSink* previous_sink_ = nullptr;
  bool sdl_ = false;
  bool quit_ = false;
  bool poll_in_draw_ = false;
  bool flashing_ = false;
  FlashPacer flash_pacer_;
  Clock::time_point flash_start_;
  bool noticing_ = false;
  Clock::time_point notice_start_;
  Clock::time_point last_present_;
  bool presented_ = false;
  std::string screenshot_path_;
  std::string screenshot_error_;
  bool screenshot_saved_ = false;
  long frames_drawn_ = 0;
  long frames_since_reap_ = 0;
  bool figures_ = false;
  render::FrameClock frame_clock_;
  Clock::time_point last_draw_;
};

}  // namespace platform::sdl
