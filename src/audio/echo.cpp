// echo.cpp: the multi-tap delay line of echo.h.
#include "audio/echo.h"

#include <algorithm>
#include <cmath>

namespace audio {

Echo::Echo(int rate, const GroupSettings& s) : send_(s.echo_send), feedback_(std::clamp(s.echo_feedback, 0.0f, 0.95f)) {
  for (const auto& t : s.echoes) {
    int d = std::max(1, static_cast<int>(std::lround(t.delay_ms * 0.001 * rate)));
    float pan = std::clamp(t.pan, -1.0f, 1.0f);
    float angle = (pan + 1) * 0.25f * 3.14159265f;  // 0 .. pi/2
    // Constant power, scaled so that a centred tap has its full gain on each side.
    taps_.push_back({d, t.gain * std::cos(angle) * 1.41421356f, t.gain * std::sin(angle) * 1.41421356f});
    longest_ = std::max(longest_, d);
  }
  if (s.echo_lowpass_hz > 0) lowpass_a_ = 1 - std::exp(-2 * 3.14159265f * s.echo_lowpass_hz / static_cast<float>(rate));
  line_.assign(static_cast<std::size_t>(longest_ + 1), 0.0f);
}

void Echo::clear() {
  std::fill(line_.begin(), line_.end(), 0.0f);
  lowpass_state_ = 0;
}

void Echo::process(const float* in, float* left, float* right, float* mono_out, int n) {
  if (taps_.empty()) return;
  if (idle_) {
    bool input = false;
    for (int i = 0; i < n && !input; ++i) input = in[i] != 0.0f;
    if (!input) return;
    idle_ = false;
  }
  int size = static_cast<int>(line_.size());
  float* line = line_.data();
  for (int i = 0; i < n; ++i) {
    float l = 0, r = 0;
    for (const Tap& t : taps_) {
      int at = pos_ - t.delay;
      if (at < 0) at += size;
      float v = line[at];
      l += v * t.left;
      r += v * t.right;
    }
    int back = pos_ - longest_;
    if (back < 0) back += size;
    float x = in[i] * send_ + line[back] * feedback_;
    lowpass_state_ += lowpass_a_ * (x - lowpass_state_);
    // Flush what has decayed below hearing, so the line never holds denormal
    // numbers (slow on some CPUs).
    if (std::fabs(lowpass_state_) < 1e-20f) lowpass_state_ = 0;
    line[pos_] = lowpass_state_;
    quiet_frames_ = std::fabs(lowpass_state_) > 1e-6f ? 0 : quiet_frames_ + 1;
    if (++pos_ == size) pos_ = 0;
    left[i] += l;
    right[i] += r;
    if (mono_out) mono_out[i] += 0.5f * (l + r);
  }
  if (quiet_frames_ > size) {  // all the line holds is below -120 dBFS
    clear();
    idle_ = true;
    quiet_frames_ = 0;
  }
}

}  // namespace audio
