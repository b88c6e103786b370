// limiter.cpp: the peak follower and soft clipper of limiter.h.
#include "audio/limiter.h"

#include <algorithm>
#include <cmath>

namespace audio {

// The knee is kept below 1 because clip() divides by 1 - knee_.
Limiter::Limiter(int rate, const LimiterSettings& s)
    : threshold_(std::clamp(s.threshold, 0.05f, 1.0f)), knee_(std::clamp(s.knee, 0.05f, 0.999f)) {
  // The share of the gap to the peak closed per sample: 0.5 ms at 44100 Hz is about 22 samples,
  // giving about 0.044.
  auto coef = [rate](float ms) { return 1 - std::exp(-1.0f / (std::max(0.01f, ms) * 0.001f * static_cast<float>(rate))); };
  attack_ = coef(s.attack_ms);
  release_ = coef(s.release_ms);
}

float Limiter::clip(float x) const {
  float a = std::fabs(x);
  if (a <= knee_) return x;
  float room = 1 - knee_;
  // tanh has slope 1 at zero, so the curve leaves the straight part without a corner. With knee
  // 0.89, an input of 1.0 gives about 0.974.
  float y = knee_ + room * std::tanh((a - knee_) / room);
  y = std::min(y, 1.0f);
  return x < 0 ? -y : y;
}

void Limiter::process(float* left, float* right, int n) {
  float env = envelope_;
  for (int i = 0; i < n; ++i) {
    float l = left[i], r = right[i];
    const float peak = std::max(std::fabs(l), std::fabs(r));
    env += (peak > env ? attack_ : release_) * (peak - env);
    if (env < 1e-20f) env = 0;
    // Below the threshold and the knee the samples pass as they are.
    if (env > threshold_) {
      const float g = threshold_ / env;
      l *= g;
      r *= g;
    }
    if (std::fabs(l) > knee_) l = clip(l);
    if (std::fabs(r) > knee_) r = clip(r);
    left[i] = l;
    right[i] = r;
  }
  envelope_ = env;
}

void Limiter::fall(int n) {
  if (n <= 0) return;
  // Equals n release steps of process() towards a peak of 0, done at once.
  envelope_ *= std::pow(1 - release_, static_cast<float>(n));
  if (envelope_ < 1e-20f) envelope_ = 0;
}

}  // namespace audio
