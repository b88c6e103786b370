// shot_takes_test.cpp: a long burst as the ear hears it: the machine gun's
// 50 shots never play the same take twice in a row, and each shot has its
// own few per cent of pitch and level, never above the table's.
#include <gtest/gtest.h>

#include <set>

#include "generic_stage.h"
#include "weapons/shot_take.h"

namespace gb::generic_test {
namespace {

TEST(ShotTakes, ALongBurstNeverRepeatsATakeBackToBack) {
  GenericStage g({21, {}});  // the 100-round automatic rifle
  g.seat_by_button();
  g.rack_by_button();
  const std::size_t m = g.mark();
  g.d.hold("trigger", 60 * g.trigger().fireRate);
  g.d.wait(0.3);
  std::vector<std::string> takes, pitches, volumes;
  const auto clips = g.since(m, "sound", "trigger"), p = g.since(m, "sound", "trigger", "pitch"),
             v = g.since(m, "sound", "trigger", "volume");
  for (std::size_t i = 0; i < clips.size(); ++i)
    if (clips[i].rfind("shot_", 0) == 0) takes.push_back(clips[i]), pitches.push_back(p[i]), volumes.push_back(v[i]);
  ASSERT_GE(takes.size(), 50u);
  for (std::size_t i = 1; i < takes.size(); ++i) EXPECT_NE(takes[i], takes[i - 1]) << "shot " << i + 1;
  EXPECT_EQ(std::set<std::string>(takes.begin(), takes.end()).size(), 3u) << "every take is heard";
  std::set<std::string> distinct_pitch(pitches.begin(), pitches.end()), distinct_volume(volumes.begin(), volumes.end());
  EXPECT_GT(distinct_pitch.size(), 10u);
  EXPECT_GT(distinct_volume.size(), 10u);
  for (std::size_t i = 0; i < takes.size(); ++i) {
    EXPECT_NEAR(std::stof(pitches[i]), 1.0f, weapons::kShotPitchSpread + 1e-4f);
    EXPECT_LE(std::stof(volumes[i]), 1.0f);
    EXPECT_GE(std::stof(volumes[i]), 1.0f - weapons::kShotVolumeDip - 1e-4f);
  }
}

}  // namespace
}  // namespace gb::generic_test
