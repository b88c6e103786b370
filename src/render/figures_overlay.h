// figures_overlay.h: the figures overlay, a few lines in the top-left corner
// over the frame that tell a slow device from a slow game: the frame time,
// the audio buffer and output latency the sound device reports, and the last
// touch-to-sound time (a touch's event to the first mixed sample of the sound
// it started). The backends fill Figures (the desktop on F3, the page with
// ?figures=1) and the renderer draws the lines (Renderer::draw_figures).
// Part of src/render/.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace render {

struct Figures {
  double frame_ms = 0;        // mean over the last second
  double slowest_frame_ms = 0;  // the slowest of the last second
  bool sound = false;         // a device is open
  std::string device;         // its driver or kind ("pulseaudio", "Web Audio", ...)
  int buffer_frames = 0;      // frames per callback
  int sample_rate = 0;
  double output_latency_ms = -1;  // as the device reports it; < 0: it reports none
  double touch_to_sound_ms = -1;  // the last measured; < 0: none yet
};

// The overlay's text, one string per line.
std::vector<std::string> figure_lines(const Figures& f);

// Frame times over the last second, for Figures::frame_ms and slowest_frame_ms.
class FrameClock {
 public:
  // Each frame's length in seconds (non-positive or absurd ones are skipped).
  void add(double seconds);
  double mean_ms() const;
  double slowest_ms() const;

 private:
  static constexpr int kKept = 240;
  std::array<double, kKept> frames_{};  // a ring of the latest lengths
  int next_ = 0, count_ = 0;
};

}  // namespace render
