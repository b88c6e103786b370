// reverb.cpp: the comb/allpass network of reverb.h. Delays are the classic
// tuning for 44.1 kHz (combs 25-37 ms, allpasses 5-13 ms, right channel 23
// samples longer), scaled by the group's room size and the sample rate.
#include "audio/reverb.h"

#include <algorithm>
#include <cmath>

namespace audio {

namespace {
constexpr int kCombTuning[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpassTuning[4] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
constexpr float kAllpassFeedback = 0.5f;
constexpr float kInputGain = 0.015f;  // 16 combs near unity feedback: keep the sum in range
constexpr float kOutputGain = 3.0f;

int scaled(int samples44k, float scale, int rate) {
  return std::max(1, static_cast<int>(std::lround(samples44k * scale * rate / 44100.0)));
}
}  // namespace

Reverb::Reverb(int rate, const GroupSettings& s) : send_(s.reverb_send) {
  float damp = std::clamp(s.damping, 0.0f, 1.0f) * 0.6f;
  damp1_ = damp;
  damp2_ = 1 - damp;
  float width = std::clamp(s.width, 0.0f, 1.0f);
  wet1_ = kOutputGain * (width / 2 + 0.5f);
  wet2_ = kOutputGain * ((1 - width) / 2);
  if (s.input_lowpass_hz > 0)
    lowpass_a_ = 1 - std::exp(-2 * 3.14159265f * s.input_lowpass_hz / static_cast<float>(rate));
  predelay_.assign(static_cast<std::size_t>(std::max(1, static_cast<int>(s.predelay_ms * 0.001f * rate))), 0.0f);
  float time = std::max(0.05f, s.reverb_time);
  auto setup_comb = [&](Comb& c, int tuning) {
    int d = scaled(tuning, s.room_size, rate);
    c.line.assign(static_cast<std::size_t>(d), 0.0f);
    // Gain per trip round the loop so that the loop falls 60 dB in `time`.
    c.feedback = std::pow(10.0f, -3.0f * static_cast<float>(d) / (static_cast<float>(rate) * time));
  };
  for (int i = 0; i < 8; ++i) {
    setup_comb(comb_l_[static_cast<std::size_t>(i)], kCombTuning[i]);
    setup_comb(comb_r_[static_cast<std::size_t>(i)], kCombTuning[i] + kStereoSpread);
  }
  settle_frames_ = static_cast<long>(predelay_.size());
  for (int i = 0; i < 8; ++i) settle_frames_ = std::max(settle_frames_, static_cast<long>(comb_r_[static_cast<std::size_t>(i)].line.size()));
  for (int i = 0; i < 4; ++i) {
    ap_l_[static_cast<std::size_t>(i)].line.assign(static_cast<std::size_t>(scaled(kAllpassTuning[i], s.room_size, rate)), 0.0f);
    ap_r_[static_cast<std::size_t>(i)].line.assign(
        static_cast<std::size_t>(scaled(kAllpassTuning[i] + kStereoSpread, s.room_size, rate)), 0.0f);
    settle_frames_ += static_cast<long>(ap_r_[static_cast<std::size_t>(i)].line.size());
  }
}

void Reverb::clear() {
  for (auto* combs : {&comb_l_, &comb_r_})
    for (auto& c : *combs) {
      std::fill(c.line.begin(), c.line.end(), 0.0f);
      c.store = 0;
    }
  for (auto* aps : {&ap_l_, &ap_r_})
    for (auto& a : *aps) std::fill(a.line.begin(), a.line.end(), 0.0f);
  std::fill(predelay_.begin(), predelay_.end(), 0.0f);
  lowpass_state_ = 0;
}

void Reverb::run_combs(std::array<Comb, 8>& combs, const float* in, float* acc, int n) {
  std::fill(acc, acc + n, 0.0f);
  for (auto& c : combs) {
    float* line = c.line.data();
    int size = static_cast<int>(c.line.size());
    int pos = c.pos;
    float store = c.store;
    for (int i = 0; i < n; ++i) {
      float out = line[pos];
      store = out * damp2_ + store * damp1_;
      line[pos] = in[i] + store * c.feedback;
      acc[i] += out;
      if (++pos == size) pos = 0;
    }
    c.pos = pos;
    c.store = store;
  }
}

void Reverb::run_allpasses(std::array<Allpass, 4>& aps, float* acc, int n) {
  for (auto& a : aps) {
    float* line = a.line.data();
    int size = static_cast<int>(a.line.size());
    int pos = a.pos;
    for (int i = 0; i < n; ++i) {
      float delayed = line[pos];
      line[pos] = acc[i] + delayed * kAllpassFeedback;
      acc[i] = delayed - acc[i];
      if (++pos == size) pos = 0;
    }
    a.pos = pos;
  }
}

void Reverb::process(const float* in, float* left, float* right, int n) {
  n = std::min(n, kMaxBlock);
  bool input = false;
  for (int i = 0; i < n && !input; ++i) input = in[i] != 0.0f;
  if (idle_ && !input) return;
  idle_ = false;
  int psize = static_cast<int>(predelay_.size());
  // A tiny offset that flips sign every block keeps the loops out of
  // denormal numbers (slow on some CPUs) when the input goes silent.
  anti_denormal_ = -anti_denormal_;
  for (int i = 0; i < n; ++i) {
    float x = in[i] * send_ * kInputGain;
    if (lowpass_a_ > 0) x = lowpass_state_ += lowpass_a_ * (x - lowpass_state_);
    float delayed = predelay_[static_cast<std::size_t>(predelay_pos_)];
    predelay_[static_cast<std::size_t>(predelay_pos_)] = x;
    if (++predelay_pos_ == psize) predelay_pos_ = 0;
    input_[static_cast<std::size_t>(i)] = (psize > 1 ? delayed : x) + anti_denormal_;
  }
  run_combs(comb_l_, input_.data(), acc_l_.data(), n);
  run_combs(comb_r_, input_.data(), acc_r_.data(), n);
  run_allpasses(ap_l_, acc_l_.data(), n);
  run_allpasses(ap_r_, acc_r_.data(), n);
  float loudest = 0;
  for (int i = 0; i < n; ++i) {
    float l = acc_l_[static_cast<std::size_t>(i)], r = acc_r_[static_cast<std::size_t>(i)];
    left[i] += l * wet1_ + r * wet2_;
    right[i] += r * wet1_ + l * wet2_;
    loudest = std::max(loudest, std::max(std::fabs(l), std::fabs(r)));
  }
  // Every value in the network passes an output within settle_frames_, so
  // that long below -120 dBFS with no input means the tail is over.
  quiet_frames_ = input || loudest * wet1_ > 1e-6f ? 0 : quiet_frames_ + n;
  if (quiet_frames_ > settle_frames_) {
    clear();
    idle_ = true;
    quiet_frames_ = 0;
  }
}

}  // namespace audio
