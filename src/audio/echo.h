// echo.h: discrete echoes for an output group: one delay line read by a few
// taps (each with its delay, gain and pan), the longest tap fed back for a
// fading flutter, and a low-pass on what enters the line so every repeat is a
// little duller. Quiet for a whole line's length, it clears itself and does
// no work until sound comes in again. Allocates its line at construction;
// process() allocates nothing.
#pragma once

#include <vector>

#include "audio/group_settings.h"

namespace audio {

class Echo {
 public:
  Echo(int sample_rate, const GroupSettings& settings);

  // Adds the echoes of `in` (mono, n frames) to left and right and, when
  // `mono_out` is given, their mono sum to it (for the reverb).
  void process(const float* in, float* left, float* right, float* mono_out, int n);
  void clear();
  bool empty() const { return taps_.empty(); }
  // Silent and doing no work until sound comes in.
  bool idle() const { return idle_ || taps_.empty(); }

 private:
  struct Tap {
    int delay;
    float left, right;  // gain per channel (constant-power pan)
  };
  std::vector<float> line_;
  int pos_ = 0;
  std::vector<Tap> taps_;
  int longest_ = 0;
  float send_, feedback_;
  float lowpass_a_ = 1, lowpass_state_ = 0;
  bool idle_ = true;
  long quiet_frames_ = 0;  // since something audible entered the line
};

}  // namespace audio
