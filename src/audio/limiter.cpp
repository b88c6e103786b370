// limiter.cpp: the peak follower and soft clipper of limiter.h.
#include "audio/limiter.h"

#include <algorithm>
#include <cmath>

namespace audio {

Limiter::Limiter(int rate, const LimiterSettings& s)
    : threshold_(std::clamp(s.threshold, 0.05f, 1.0f)), knee_(std::clamp(s.knee, 0.05f, 0.999f)) {
  auto coef = [rate](float ms) { return 1 - std::exp(-1.0f / (std::max(0.01f, ms) * 0.001f * static_cast<float>(rate))); };
  attack_ = coef(s.attack_ms);
  release_ = coef(s.release_ms);
}

float Limiter::clip(float x) const {
  float a = std::fabs(x);
  if (a <= knee_) return x;
  float room = 1 - knee_;
  float y = knee_ + room * std::tanh((a - knee_) / room);
  y = std::min(y, 1.0f);
  return x < 0 ? -y : y;
}

void Limiter::process(float* left, float* right, int n) {
  for (int i = 0; i < n; ++i) {
    float peak = std::max(std::fabs(left[i]), std::fabs(right[i]));
    envelope_ += (peak > envelope_ ? attack_ : release_) * (peak - envelope_);
    if (envelope_ < 1e-20f) envelope_ = 0;
    float g = envelope_ > threshold_ ? threshold_ / envelope_ : 1.0f;
    left[i] = clip(left[i] * g);
    right[i] = clip(right[i] * g);
  }
}

}  // namespace audio
