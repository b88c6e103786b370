// capture.h: the mixer run offline, for tests, the headless runner and the
// latency measurements: render() mixes the next stretch of time into a
// buffer that keeps everything since the capture began, and the helpers find
// where a sound starts, ends and how loud it is. Times are seconds from the
// capture's first frame. Runs on the main thread, which is then also the
// mixer's audio thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace audio {

class Mixer;

class Capture {
 public:
  // `block`: frames per mix() call, as a device would ask for them.
  explicit Capture(Mixer& mixer, int channels = 1, int block = 256);

  // Mixes `seconds` more (rounded so that the total stays exact over many calls).
  void render(double seconds);
  void render_frames(std::int64_t frames);

  int channels() const { return channels_; }
  int sample_rate() const;
  std::int64_t frames() const { return static_cast<std::int64_t>(buffer_.size()) / channels_; }
  double seconds() const { return static_cast<double>(frames()) / sample_rate(); }
  const std::vector<float>& samples() const { return buffer_; }  // interleaved
  // The sample of channel c at frame i.
  float at(std::int64_t i, int c = 0) const { return buffer_[static_cast<std::size_t>(i * channels_ + c)]; }
  std::int64_t frame_at(double seconds) const;
  double time_of(std::int64_t frame) const { return static_cast<double>(frame) / sample_rate(); }

  // The first frame at or after `after` whose magnitude (any channel)
  // reaches `threshold`, as seconds; none when the rest stays below.
  std::optional<double> onset(float threshold, double after = 0) const;
  std::optional<std::int64_t> onset_frame(float threshold, double after = 0) const;
  // The last frame at or after `after` that reaches `threshold`, as seconds.
  std::optional<double> last_above(float threshold, double after = 0) const;
  // Over [from, to) seconds (to < 0: to the end), every channel:
  float peak(double from = 0, double to = -1) const;               // largest magnitude
  double energy(double from = 0, double to = -1) const;            // sum of squares
  double rms(double from = 0, double to = -1) const;
  float max_step(double from = 0, double to = -1) const;           // largest change between neighbours

  // 16-bit PCM WAV of everything captured, to listen to. False on a write error.
  bool save_wav(const std::string& file) const;

 private:
  std::int64_t clamp_frame(double seconds, std::int64_t fallback) const;
  Mixer& mixer_;
  int channels_;
  int block_;
  std::vector<float> buffer_;
  std::int64_t wanted_ = 0;  // frames asked for so far, exact
  double asked_seconds_ = 0;
};

}  // namespace audio
