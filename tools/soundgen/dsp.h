// gb-soundgen: the synthesizer's building blocks: envelope, oscillators with
// band-limited edges, coloured noise and filters. All run at one sample rate
// given to them; times are in seconds and frequencies in Hz.
#pragma once

#include "soundgen/rng.h"

namespace gb::soundgen {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

// attack (linear rise to 1), decay (1 down to `level`), body (held at
// `level`), tail (exponential fall to silence: -60 dB at its end, then 0).
struct Envelope {
  double attack = 0;
  double decay = 0;
  double level = 1;
  double body = 0;
  double tail = 0;

  double total() const { return attack + decay + body + tail; }
  double at(double t) const;  // gain at t seconds after the start
};

enum class Wave { Sine, Square, Saw, Triangle };

class Oscillator {
 public:
  Oscillator(Wave wave, double phase) : wave_(wave), phase_(phase - double(long(phase))) {}
  double next(double freq);  // one sample at `freq` Hz

 private:
  Wave wave_;
  double phase_;  // [0, 1)
};

enum class NoiseColour { White, Pink, Brown };

class Noise {
 public:
  Noise(NoiseColour colour, std::uint64_t seed) : colour_(colour), rng_(seed) {}
  double next();  // roughly [-1, 1]

 private:
  NoiseColour colour_;
  Rng rng_;
  double b_[7] = {0, 0, 0, 0, 0, 0, 0};
};

enum class FilterType { LowPass, HighPass, BandPass, LowPass1, HighPass1 };

// RBJ biquads (band-pass with 0 dB peak) and one-pole low and high passes.
class Filter {
 public:
  explicit Filter(FilterType type) : type_(type) {}
  void set(double freq, double q);
  double process(double x);

 private:
  FilterType type_;
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
  double a_ = 1;  // one-pole coefficient
};

// tanh saturation normalised so that 1 stays 1; drive 0 is a straight line.
double soft_clip(double x, double drive);

}  // namespace gb::soundgen
