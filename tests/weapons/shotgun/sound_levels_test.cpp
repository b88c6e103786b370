// sound_levels_test.cpp: the shotguns' sounds as the build renders them,
// against the levels table: each handling sound 12 to 20 dB below the
// 12-gauge shot and each landing 25 to 30 dB below it, at the volume the
// scripts play it with; loudness is the RMS of the loudest 50 ms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace gb::shotgun_test {
namespace {

// The samples of a 16-bit PCM mono WAV of the build's resources.
std::vector<float> samples(const std::string& name) {
  std::ifstream f(GB_BUILD_DIR "/resources/sounds/" + name + ".wav", std::ios::binary);
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  auto u32 = [&](std::size_t at) { return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 | std::uint32_t(b[at + 3]) << 24; };
  std::vector<float> out;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::uint32_t size = u32(at + 4);
    if (std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4) == "data") {
      for (std::size_t i = at + 8; i + 1 < at + 8 + size && i + 1 < b.size(); i += 2)
        out.push_back(static_cast<float>(static_cast<std::int16_t>(b[i] | b[i + 1] << 8)) / 32768.0f);
      break;
    }
    at += 8 + size + (size & 1);
  }
  return out;
}

// dB of the loudest 50 ms (44100 Hz), at the volume it is played with.
double loudness(const std::string& name, double volume = 1) {
  const std::vector<float> s = samples(name);
  const std::size_t win = 2205;
  double best = 0, sum = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    sum += double(s[i]) * s[i];
    if (i >= win) sum -= double(s[i - win]) * s[i - win];
    best = std::max(best, sum / double(win));
  }
  return 10 * std::log10(best + 1e-12) + 20 * std::log10(volume);
}

TEST(ShotgunSounds, HandlingAndLandingsSitBelowTheShotByTheTable) {
  const double shot = loudness("shot_12ga_1");
  for (const char* take : {"shot_12ga_2", "shot_12ga_3"}) EXPECT_NEAR(loudness(take), shot, 1.5) << take;
  struct Case {
    const char* sound;
    double volume;  // as the scripts play it
    double below_min, below_max;
  } cases[] = {
      {"pump_back", 1, 12, 20},   {"pump_fwd", 1, 12, 20},      {"pump_back", 0.7, 12, 20}, {"pump_fwd", 0.45, 12, 20},
      {"lever_open", 1, 12, 20},  {"lever_close", 1, 12, 20},   {"shell_in", 1, 12, 20},    {"tang_safety", 1, 12, 20},
      {"tang_stop", 1, 12, 20},   {"lever_hammer", 1, 12, 20},  {"lever_hammer", 0.6, 12, 20},
      {"dry_click", 1, 12, 20},   {"hull_land", 0.5, 25, 30},   {"shell_drop", 0.5, 25, 30},
  };
  for (const Case& c : cases) {
    const double below = shot - loudness(c.sound, c.volume);
    EXPECT_GE(below, c.below_min) << c.sound << " at volume " << c.volume << ": too loud";
    EXPECT_LE(below, c.below_max) << c.sound << " at volume " << c.volume << ": too quiet";
  }
  // A refusal knocks twice at once.
  const double refused = shot - loudness("shell_refused", 2);
  EXPECT_GE(refused, 12);
  EXPECT_LE(refused, 20);
}

}  // namespace
}  // namespace gb::shotgun_test
