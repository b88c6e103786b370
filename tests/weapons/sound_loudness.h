// sound_loudness.h: the weapons' sounds as the build renders them, measured
// for the levels table: the loudness of a sound is the RMS of its loudest
// 50 ms, in dB, at the volume it is played with.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace gb::weapons_test {

// The samples of a 16-bit PCM mono WAV of the build's resources.
inline std::vector<float> samples(const std::string& name) {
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

// The category a sound's recipe gave it ("shot", "handling", "landing"),
// from its WAV's "ctgy" chunk; empty when it has none.
inline std::string category(const std::string& name) {
  std::ifstream f(GB_BUILD_DIR "/resources/sounds/" + name + ".wav", std::ios::binary);
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::size_t size = std::size_t(b[at + 4]) | std::size_t(b[at + 5]) << 8 | std::size_t(b[at + 6]) << 16 | std::size_t(b[at + 7]) << 24;
    const std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
    if (id == "ctgy" && at + 8 + size <= b.size()) return std::string(b.begin() + static_cast<long>(at) + 8, b.begin() + static_cast<long>(at + 8 + size));
    if (id == "data") break;
    at += 8 + size + (size & 1);
  }
  return {};
}

// dB of the loudest 50 ms (44100 Hz), at the volume it is played with.
inline double loudness(const std::string& name, double volume = 1) {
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

}  // namespace gb::weapons_test
