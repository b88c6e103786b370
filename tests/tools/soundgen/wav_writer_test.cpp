// Tests of the WAV writer (tools/soundgen/wav_writer.h): the header a player
// or decoder reads, and how samples become 16-bit values.
#include "soundgen/wav_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace gb::soundgen {
namespace {

std::uint32_t u32(const std::vector<std::uint8_t>& b, size_t at) {
  return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
         std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t u16(const std::vector<std::uint8_t>& b, size_t at) { return std::uint16_t(b[at] | b[at + 1] << 8); }
std::string tag(const std::vector<std::uint8_t>& b, size_t at) { return std::string(b.begin() + long(at), b.begin() + long(at) + 4); }

TEST(WavWriter, HeaderDescribesMono16BitPcmAtTheGivenRate) {
  for (size_t count : {size_t(0), size_t(1), size_t(44100)}) {
    SCOPED_TRACE(count);
    std::vector<std::uint8_t> b = encode_wav_pcm16(std::vector<float>(count, 0.25f), 44100);
    ASSERT_EQ(b.size(), 44 + 2 * count);
    EXPECT_EQ(tag(b, 0), "RIFF");
    EXPECT_EQ(u32(b, 4), 36 + 2 * count);  // file size minus the first 8 bytes
    EXPECT_EQ(tag(b, 8), "WAVE");
    EXPECT_EQ(tag(b, 12), "fmt ");
    EXPECT_EQ(u32(b, 16), 16u);     // fmt chunk size
    EXPECT_EQ(u16(b, 20), 1u);      // PCM
    EXPECT_EQ(u16(b, 22), 1u);      // mono
    EXPECT_EQ(u32(b, 24), 44100u);  // sample rate
    EXPECT_EQ(u32(b, 28), 88200u);  // bytes per second
    EXPECT_EQ(u16(b, 32), 2u);      // bytes per frame
    EXPECT_EQ(u16(b, 34), 16u);     // bits per sample
    EXPECT_EQ(tag(b, 36), "data");
    EXPECT_EQ(u32(b, 40), 2 * count);
    if (count > 0) {
      EXPECT_EQ(std::int16_t(u16(b, 44)), 8192);  // 0.25 * 32767 rounded, little-endian
    }
  }
}

TEST(WavWriter, SamplesRoundAndClampToSixteenBits) {
  struct Case {
    float in;
    std::int16_t out;
  };
  const Case cases[] = {
      {0.0f, 0},         {1.0f, 32767},   {-1.0f, -32767}, {0.5f, 16384},  // 16383.5 rounds away from 0
      {-0.5f, -16384},   {1.5f, 32767},   {-7.0f, -32767}, {1.0f / 32767.0f, 1},
      {0.4f / 32767.0f, 0}, {std::numeric_limits<float>::infinity(), 32767},
  };
  for (const Case& c : cases) EXPECT_EQ(to_pcm16(c.in), c.out) << "sample " << c.in;
}

}  // namespace
}  // namespace gb::soundgen
