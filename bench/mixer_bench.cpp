// mixer_bench.cpp: gb_bench_mixer, the mixer's own cost, for counting
// instructions with callgrind (bench/audio_instructions.sh runs it and prints
// the figures beside their targets). Each run mixes game frames of 735 stereo
// samples in the device's calls (256 frames by default, --block) with a
// number of voices playing clips made in code; only mix_frames() is meant
// to be counted (--toggle-collect='*mix_frames*'), so the set-up is not.
//
//   gb_bench_mixer [--voices N] [--pitch P] [--stereo] [--frames N] [--block N]
//
// --voices 0 is a silent frame. The cost of one more voice is the difference
// between two runs, divided by the samples mixed; the script does that sum.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "audio/mixer.h"
#include "scene/audio_source.h"

namespace {

constexpr int kRate = 44100;
constexpr int kSamplesPerFrame = kRate / 60;  // 735

struct Options {
  int voices = 8;
  float pitch = 1;
  bool stereo = false;
  int frames = 600;
  int block = 256;
};

// A clip of quiet noise, long enough that no voice ends during the run.
scene::AudioClipPtr noise_clip(int channels, double seconds, std::uint32_t seed) {
  auto c = std::make_shared<scene::AudioClip>();
  c->name = "noise";
  c->sample_rate = kRate;
  c->channels = channels;
  std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * kRate) * static_cast<std::size_t>(channels));
  std::uint32_t x = seed;
  for (auto& v : s) {
    x = x * 1664525u + 1013904223u;
    v = static_cast<std::int16_t>(static_cast<int>(x >> 20) - 2048);  // about -24 dBFS
  }
  c->length = static_cast<float>(seconds);
  c->samples = std::make_shared<const std::vector<std::int16_t>>(std::move(s));
  return c;
}

// The counted part: `frames` game frames mixed as a device asks for them.
__attribute__((noinline)) void mix_frames(audio::Mixer& mixer, std::vector<float>& out, int frames, int block) {
  int phase = 0;  // samples of the current device call already mixed
  for (int f = 0; f < frames; ++f) {
    mixer.collect();
    for (int left = kSamplesPerFrame; left > 0;) {
      const int n = std::min(left, block - phase);
      mixer.mix(out.data(), n, 2);
      phase = (phase + n) % block;
      left -= n;
    }
  }
}

bool parse(const char* s, double lo, double hi, double& out) {
  char* end = nullptr;
  out = std::strtod(s, &end);
  return s[0] && !*end && out >= lo && out <= hi;
}

int usage() {
  std::fprintf(stderr,
               "usage: gb_bench_mixer [--voices N] [--pitch P] [--stereo] [--frames N] [--block N]\n"
               "  --voices N   voices playing (default 8; 0 = silence), --pitch P their pitch (1)\n"
               "  --stereo     stereo clips (default mono, as the game's)\n"
               "  --frames N   game frames of 735 samples mixed (600), --block N frames per mix() call (256)\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : "";
    double d = 0;
    if (a == "--stereo") {
      o.stereo = true;
      continue;
    }
    if (a == "--voices" && parse(v, 0, 64, d)) {
      o.voices = static_cast<int>(d);
    } else if (a == "--pitch" && parse(v, 0.01, 16, d)) {
      o.pitch = static_cast<float>(d);
    } else if (a == "--frames" && parse(v, 1, 1e6, d)) {
      o.frames = static_cast<int>(d);
    } else if (a == "--block" && parse(v, 16, 16384, d)) {
      o.block = static_cast<int>(d);
    } else {
      return usage();
    }
    ++i;
  }

  audio::Mixer mixer;
  const double seconds = o.frames / 60.0 * o.pitch + 1;
  for (int k = 0; k < o.voices; ++k) {
    auto clip = noise_clip(o.stereo ? 2 : 1, seconds, 7u + static_cast<std::uint32_t>(k));
    audio::VoiceParams p;
    p.volume = 0.5f;
    p.pitch = o.pitch;
    if (!mixer.play(-1 - k, *clip, p)) {
      std::fprintf(stderr, "gb_bench_mixer: the clip did not play\n");
      return 1;
    }
  }
  std::vector<float> out(static_cast<std::size_t>(o.block) * 2);
  mix_frames(mixer, out, o.frames, o.block);
  const int playing = mixer.active_voices();
  std::printf("gb_bench_mixer: %d frames of %d samples, %d-frame calls, %d %s voices at pitch %g (%d playing at the end)\n",
              o.frames, kSamplesPerFrame, o.block, o.voices, o.stereo ? "stereo" : "mono", static_cast<double>(o.pitch),
              playing);
  if (playing != o.voices) {
    std::fprintf(stderr, "gb_bench_mixer: voices ended during the run\n");
    return 1;
  }
  return 0;
}
