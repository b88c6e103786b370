// capture.cpp: offline mixing into a buffer and the measurements of capture.h.
#include "audio/capture.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "audio/mixer.h"

namespace audio {

Capture::Capture(Mixer& mixer, int channels, int block)
    : mixer_(mixer), channels_(std::max(1, channels)), block_(std::max(1, block)) {}

int Capture::sample_rate() const { return mixer_.sample_rate(); }

// Rounds the running total, not each request, and asks only for the frames still due. At 44100 Hz,
// 0.001 s is 44.1 frames: 44 are mixed and the remaining 0.1 stays in asked_seconds_ for the next
// call.
void Capture::render(double seconds) {
  if (seconds <= 0) return;
  asked_seconds_ += seconds;
  auto target = static_cast<std::int64_t>(std::llround(asked_seconds_ * sample_rate()));
  render_frames(target - wanted_);
}

void Capture::render_frames(std::int64_t n) {
  if (n <= 0) return;
  wanted_ += n;
  // Frames asked for directly must count as time too, or the next render() would compute a target
  // that is too low and mix too little.
  asked_seconds_ = std::max(asked_seconds_, static_cast<double>(wanted_) / sample_rate());
  // Pushes commands still waiting on the main side into the mixer's ring, so the first block can
  // take them.
  mixer_.collect();
  std::size_t start = buffer_.size();
  // Growing may move the storage, so pointers into samples() taken earlier do not survive this.
  buffer_.resize(start + static_cast<std::size_t>(n * channels_));
  for (std::int64_t done = 0; done < n;) {
    int step = static_cast<int>(std::min<std::int64_t>(block_, n - done));
    mixer_.mix(buffer_.data() + start + static_cast<std::size_t>(done * channels_), step, channels_);
    done += step;
  }
  // Frees the sample buffers that voices handed back while mixing.
  mixer_.collect();
}

std::int64_t Capture::frame_at(double seconds) const {
  return static_cast<std::int64_t>(std::llround(seconds * sample_rate()));
}

// A negative time selects the fallback. Others are held to 0..frames(), where frames() itself is a
// valid exclusive end, so a range starting past the capture is empty.
std::int64_t Capture::clamp_frame(double seconds, std::int64_t fallback) const {
  if (seconds < 0) return fallback;
  return std::clamp<std::int64_t>(frame_at(seconds), 0, frames());
}

std::optional<std::int64_t> Capture::onset_frame(float threshold, double after) const {
  for (std::int64_t i = clamp_frame(after, 0), n = frames(); i < n; ++i)
    for (int c = 0; c < channels_; ++c)
      if (std::fabs(at(i, c)) >= threshold) return i;
  return std::nullopt;
}

std::optional<double> Capture::onset(float threshold, double after) const {
  if (auto f = onset_frame(threshold, after)) return time_of(*f);
  return std::nullopt;
}

// Searches backwards and stops at `after`, so the first hit is the latest one.
std::optional<double> Capture::last_above(float threshold, double after) const {
  std::int64_t first = clamp_frame(after, 0);
  for (std::int64_t i = frames() - 1; i >= first; --i)
    for (int c = 0; c < channels_; ++c)
      if (std::fabs(at(i, c)) >= threshold) return time_of(i);
  return std::nullopt;
}

float Capture::peak(double from, double to) const {
  float p = 0;
  for (std::int64_t i = clamp_frame(from, 0), e = clamp_frame(to, frames()); i < e; ++i)
    for (int c = 0; c < channels_; ++c) p = std::max(p, std::fabs(at(i, c)));
  return p;
}

double Capture::energy(double from, double to) const {
  double sum = 0;
  for (std::int64_t i = clamp_frame(from, 0), e = clamp_frame(to, frames()); i < e; ++i)
    for (int c = 0; c < channels_; ++c) sum += static_cast<double>(at(i, c)) * at(i, c);
  return sum;
}

// Averages over every channel's samples: a stereo capture with 1.0 on the left and silence on the
// right gives about 0.707. An empty range gives 0 instead of dividing by zero.
double Capture::rms(double from, double to) const {
  std::int64_t n = clamp_frame(to, frames()) - clamp_frame(from, 0);
  return n > 0 ? std::sqrt(energy(from, to) / static_cast<double>(n * channels_)) : 0.0;
}

float Capture::max_step(double from, double to) const {
  float m = 0;
  // Frame 0 has no predecessor, so the loop starts at 1 or later. With a later `from`, the first
  // comparison reaches back to the frame just before the range.
  for (std::int64_t i = std::max<std::int64_t>(1, clamp_frame(from, 0)), e = clamp_frame(to, frames()); i < e; ++i)
    for (int c = 0; c < channels_; ++c) m = std::max(m, std::fabs(at(i, c) - at(i - 1, c)));
  return m;
}

bool Capture::save_wav(const std::string& file) const {
  std::ofstream out(file, std::ios::binary);
  if (!out) return false;
  // Writes the low byte first by shifting, whatever the host's byte order.
  auto u32 = [&](std::uint32_t v) {
    char b[4] = {char(v & 255), char(v >> 8 & 255), char(v >> 16 & 255), char(v >> 24 & 255)};
    out.write(b, 4);
  };
  auto u16 = [&](std::uint16_t v) {
    char b[2] = {char(v & 255), char(v >> 8 & 255)};
    out.write(b, 2);
  };
  auto data_bytes = static_cast<std::uint32_t>(buffer_.size() * 2);
  out.write("RIFF", 4);
  // The size after this field: 4 bytes of "WAVE", 24 of format chunk and 8 of data chunk header,
  // then the samples.
  u32(36 + data_bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(static_cast<std::uint16_t>(channels_));
  u32(static_cast<std::uint32_t>(sample_rate()));
  u32(static_cast<std::uint32_t>(sample_rate() * channels_ * 2));
  u16(static_cast<std::uint16_t>(channels_ * 2));
  u16(16);
  out.write("data", 4);
  u32(data_bytes);
  for (float s : buffer_) {
    // Without the clamp, samples beyond full scale would wrap in the 16-bit cast. Both ends are
    // symmetric: 1.0 gives 32767 and -1.0 gives -32767.
    long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
  }
  return static_cast<bool>(out);
}

}  // namespace audio
