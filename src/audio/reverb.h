// reverb.h: the output groups' reverb: a mono input, a stereo tail from 8
// parallel low-pass-feedback comb filters per channel (the right channel's
// combs a little longer, for width) followed by 4 series allpasses. Each
// comb's feedback is set from the wanted decay time, so every comb dies away
// in the same time. Once the input is silent and the tail has fallen below
// -120 dBFS the network clears itself and does no work (and adds exactly
// nothing) until sound comes in again. Delay lines are allocated at
// construction; process() allocates nothing.
#pragma once

#include <array>
#include <vector>

#include "audio/group_settings.h"

namespace audio {

class Reverb {
 public:
  static constexpr int kMaxBlock = 256;  // frames per process() call at most

  Reverb(int sample_rate, const GroupSettings& settings);

  // Adds the tail of `in` (mono, n <= kMaxBlock frames) to left and right.
  void process(const float* in, float* left, float* right, int n);
  void clear();
  bool idle() const { return idle_; }

 private:
  struct Comb {
    std::vector<float> line;
    int pos = 0;
    float feedback = 0;
    float store = 0;  // the loop's low-pass state
  };
  struct Allpass {
    std::vector<float> line;
    int pos = 0;
  };
  void run_combs(std::array<Comb, 8>& combs, const float* in, float* acc, int n);
  void run_allpasses(std::array<Allpass, 4>& aps, float* acc, int n);

  float send_;
  float damp1_, damp2_;
  float wet1_, wet2_;
  float lowpass_a_ = 0, lowpass_state_ = 0;
  std::vector<float> predelay_;
  int predelay_pos_ = 0;
  std::array<Comb, 8> comb_l_, comb_r_;
  std::array<Allpass, 4> ap_l_, ap_r_;
  std::array<float, kMaxBlock> input_{}, acc_l_{}, acc_r_{};
  float anti_denormal_ = 1e-18f;
  bool idle_ = true;
  long quiet_frames_ = 0;  // since the last input or audible output
  long settle_frames_ = 0; // longest way through the network
};

}  // namespace audio
