// audio_test_support.h: what the mixer tests (tests/audio/) share: clips made
// in code (a shot-like burst, tones, constant levels), and a fixture with a
// world built in code whose audio sources play through a real Mixer into a
// Capture, one world frame of audio rendered after each frame.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "audio/capture.h"
#include "audio/mixer.h"
#include "scene/audio_source.h"
#include "scene/log.h"
#include "scene/object.h"
#include "scene/script_class.h"
#include "scene/world.h"

namespace audio_test {

constexpr int kRate = 44100;
constexpr float kDt = 1.0f / 60.0f;

inline scene::AudioClipPtr clip_of(std::string name, std::vector<std::int16_t> samples, int channels = 1,
                                   int rate = kRate) {
  auto c = std::make_shared<scene::AudioClip>();
  c->name = std::move(name);
  c->sample_rate = rate;
  c->channels = channels;
  c->length = static_cast<float>(samples.size() / static_cast<std::size_t>(channels)) / static_cast<float>(rate);
  c->samples = std::make_shared<const std::vector<std::int16_t>>(std::move(samples));
  return c;
}

inline std::int16_t to16(double v) { return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767)); }

// A gunshot stand-in: full-scale noise from the first sample, decaying
// exponentially (time constant `decay` s) over `seconds`.
inline scene::AudioClipPtr shot_clip(double seconds = 0.3, double peak = 0.89, double decay = 0.05,
                                     std::uint32_t seed = 7) {
  std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * kRate));
  std::uint32_t x = seed;
  for (std::size_t i = 0; i < s.size(); ++i) {
    x = x * 1664525u + 1013904223u;
    double noise = (static_cast<double>(x >> 8) / (1u << 24)) * 2 - 1;
    double env = std::exp(-static_cast<double>(i) / kRate / decay);
    // The first sample at full level so the onset is exact.
    s[i] = to16((i == 0 ? 1.0 : noise) * peak * env);
  }
  return clip_of("shot", std::move(s));
}

// A sine of `hz` for `frames` frames (a whole number of periods makes a seamless loop).
inline scene::AudioClipPtr tone_clip(double hz, std::size_t frames, double amplitude = 0.5) {
  std::vector<std::int16_t> s(frames);
  for (std::size_t i = 0; i < frames; ++i) s[i] = to16(amplitude * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / kRate));
  return clip_of("tone", std::move(s));
}

// Every sample the same: the output level says which voices are playing.
inline scene::AudioClipPtr level_clip(double level, double seconds = 2) {
  return clip_of("level", std::vector<std::int16_t>(static_cast<std::size_t>(seconds * kRate), to16(level)));
}

// Sign changes of channel 0 over [from, to) s: twice the frequency times the duration.
inline int zero_crossings(const audio::Capture& cap, double from, double to) {
  int n = 0;
  for (std::int64_t i = cap.frame_at(from) + 1, e = cap.frame_at(to); i < e; ++i)
    if ((cap.at(i - 1) < 0) != (cap.at(i) < 0)) ++n;
  return n;
}

class MixerWorld : public ::testing::Test {
 protected:
  explicit MixerWorld(audio::MixerSettings settings = {})
      : mixer(std::move(settings)), world(scene::Services{&registry}), capture(mixer) {
    scene::log().clear();
    scene::log().set_echo(false);
    scene::set_audio_sink(&mixer);
  }
  ~MixerWorld() override { scene::set_audio_sink(nullptr); }

  scene::AudioSource& source(const std::string& name, const scene::AudioClipPtr& clip, std::string group = "") {
    auto& s = world.create(name).add<scene::AudioSource>();
    s.clip = clip;
    s.output = std::move(group);
    return s;
  }
  // World frames, each followed by its stretch of audio.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      world.frame(kDt);
      capture.render(kDt);
    }
  }
  void seconds(double s) { frames(static_cast<int>(std::lround(s / kDt))); }
  double now() const { return capture.seconds(); }

  scene::ScriptRegistry registry;
  audio::Mixer mixer;
  scene::World world;
  audio::Capture capture;
};

}  // namespace audio_test
