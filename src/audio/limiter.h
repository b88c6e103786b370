// limiter.h: the master limiter at the end of the mix. A peak follower (fast
// attack, slow release) turns the stereo gain down when the mix goes over the
// threshold, and a soft clipper rounds off whatever the follower was too slow
// for, so the output never passes full scale (1.0) and many overlapping shots
// do not clip harshly. Both channels share one gain, so the image does not move.
#pragma once

namespace audio {

struct LimiterSettings {
  float threshold = 0.89f;   // linear (-1 dBFS): peaks above it are turned down
  float knee = 0.89f;        // the clipper is linear up to here, then bends towards 1.0
  float attack_ms = 0.5f;
  float release_ms = 150;
};

class Limiter {
 public:
  Limiter(int sample_rate, const LimiterSettings& settings = {});

  // In place, n frames of separate left and right samples.
  void process(float* left, float* right, int n);
  // What process() does to n frames of silence (they stay silent; the
  // envelope falls), without touching them: nothing once it has fallen.
  void pass_silence(int n) {
    if (envelope_ != 0) fall(n);
  }
  // The soft clipper alone: odd, continuous slope at the knee, |result| <= 1.
  float clip(float x) const;

 private:
  void fall(int n);
  float threshold_, knee_;
  float attack_, release_;  // per-sample coefficients
  float envelope_ = 0;
};

}  // namespace audio
