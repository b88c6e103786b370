// gb-soundgen: synthesizer building blocks (see dsp.h).
#include "soundgen/dsp.h"

#include <algorithm>
#include <cmath>

namespace gb::soundgen {
namespace {

// PolyBLEP residual that rounds off a unit step at phase 0 (dt = freq / rate).
double poly_blep(double t, double dt) {
  // Just after the edge the residual runs from -1 at t = 0 to 0 at t = dt. With dt = 0 neither
  // branch is taken, so nothing is divided by zero.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

// Subtracts the length of each passed segment so that t counts from the start of the next. A
// zero-length segment fails its t < length test and is skipped, which keeps the divisions off
// zero.
double Envelope::at(double t) const {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  t -= attack;
  if (t < decay) {
    // An exponential-looking fall from 1 to `level` that lands exactly on it.
    const double k = 4.0;
    double u = t / decay;
    double shape = (std::exp(-k * u) - std::exp(-k)) / (1.0 - std::exp(-k));
    return level + (1.0 - level) * shape;
  }
  t -= decay;
  if (t < body) return level;
  t -= body;
  if (t < tail) {
    const double floor = 0.001;  // -60 dB, removed so that the tail ends on 0
    double u = t / tail;
    return level * (std::pow(floor, u) - floor) / (1.0 - floor);
  }
  return 0;
}

double Oscillator::next(double freq) {
  // Half a cycle is the largest step, so the single subtraction at the end is enough to bring
  // phase_ back into [0, 1).
  double dt = std::clamp(freq / kSampleRate, 0.0, 0.5);
  double p = phase_;
  double v = 0;
  switch (wave_) {
    case Wave::Sine:
      v = std::sin(2.0 * kPi * p);
      break;
    case Wave::Saw:
      // A saw falls by 2 at the wrap, hence the minus: at p = 0 the raw -1 less a residual of -1
      // gives 0, the middle of the jump.
      v = 2.0 * p - 1.0 - poly_blep(p, dt);
      break;
    case Wave::Square: {
      v = p < 0.5 ? 1.0 : -1.0;
      v += poly_blep(p, dt);
      // The falling edge sits at p = 0.5, so its phase is shifted half a cycle and wrapped: p =
      // 0.5 gives q = 1, then 0.
      double q = p + 0.5;
      v -= poly_blep(q - double(long(q)), dt);
      break;
    }
    case Wave::Triangle:
      v = 4.0 * std::fabs(p - 0.5) - 1.0;
      break;
  }
  phase_ += dt;
  if (phase_ >= 1.0) phase_ -= 1.0;
  return v;
}

double Noise::next() {
  double white = rng_.bipolar();
  switch (colour_) {
    case NoiseColour::White:
      return white;
    case NoiseColour::Pink: {
      // Paul Kellett's refined pink filter.
      b_[0] = 0.99886 * b_[0] + white * 0.0555179;
      b_[1] = 0.99332 * b_[1] + white * 0.0750759;
      b_[2] = 0.96900 * b_[2] + white * 0.1538520;
      b_[3] = 0.86650 * b_[3] + white * 0.3104856;
      b_[4] = 0.55000 * b_[4] + white * 0.5329522;
      b_[5] = -0.7616 * b_[5] - white * 0.0168980;
      double pink = b_[0] + b_[1] + b_[2] + b_[3] + b_[4] + b_[5] + b_[6] + white * 0.5362;
      // Stored after the sum, so it feeds the next sample's output rather than this one's.
      b_[6] = white * 0.115926;
      return pink * 0.2;
    }
    case NoiseColour::Brown:
      // Leaky integration of white noise.
      b_[0] = (b_[0] + 0.02 * white) / 1.02;
      return b_[0] * 3.5;
  }
  return white;
}

// Recomputes the coefficients but leaves the sample history alone, so the renderer can move a
// cut-off while a sound runs. The clamp keeps freq within 10 .. 19845 Hz.
void Filter::set(double freq, double q) {
  freq = std::clamp(freq, 10.0, kSampleRate * 0.45);
  q = std::max(q, 0.05);
  if (type_ == FilterType::LowPass1 || type_ == FilterType::HighPass1) {
    a_ = 1.0 - std::exp(-2.0 * kPi * freq / kSampleRate);
    return;
  }
  double w = 2.0 * kPi * freq / kSampleRate;
  double cw = std::cos(w), alpha = std::sin(w) / (2.0 * q);
  double a0 = 1.0 + alpha;
  double b0, b1, b2;
  switch (type_) {
    case FilterType::LowPass:
      b0 = (1.0 - cw) / 2.0;
      b1 = 1.0 - cw;
      b2 = b0;
      break;
    case FilterType::HighPass:
      b0 = (1.0 + cw) / 2.0;
      b1 = -(1.0 + cw);
      b2 = b0;
      break;
    default:  // band-pass
      b0 = alpha;
      b1 = 0.0;
      b2 = -alpha;
      break;
  }
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = -2.0 * cw / a0;
  a2_ = (1.0 - alpha) / a0;
}

double Filter::process(double x) {
  if (type_ == FilterType::LowPass1) {
    y1_ += a_ * (x - y1_);
    return y1_;
  }
  if (type_ == FilterType::HighPass1) {
    y1_ += a_ * (x - y1_);
    return x - y1_;
  }
  double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

double soft_clip(double x, double drive) {
  // Drive 0 would divide 0 by 0. Input beyond 1 is not capped at 1: with drive 1, x = 2 gives
  // about 1.27.
  if (drive <= 0) return x;
  return std::tanh(drive * x) / std::tanh(drive);
}

}  // namespace gb::soundgen
