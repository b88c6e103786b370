// sound_levels_test.cpp: the shotguns' sounds as the build renders them,
// against the levels table: each handling sound 12 to 20 dB below the
// 12-gauge shot and each landing 25 to 30 dB below it, at the volume the
// scripts play it with; loudness is the RMS of the loudest 50 ms.
#include <gtest/gtest.h>

#include "../sound_loudness.h"

namespace gb::shotgun_test {
namespace {

using weapons_test::loudness;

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
