// sound_levels_test.cpp: the pump shotgun's sounds as the build renders them,
// at the volumes of the template's sources that play them, against the levels
// table: each handling sound 12 to 20 dB below the 12-gauge shot and each
// landing 25 to 30 dB below it; loudness is the RMS of the loudest 50 ms.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "../sound_loudness.h"

namespace gb::pump_test {
namespace {

using weapons_test::loudness;

// The volume of the audio source on a named object of the pump's template (1 when unset).
double source_volume(const std::string& object) {
  std::ifstream f(GB_BUILD_DIR "/resources/templates/Weapons/Chainsaw_500.json");
  const nlohmann::json t = nlohmann::json::parse(f);
  for (const auto& child : t["object"]["children"])
    if (child.value("name", "") == object)
      for (const auto& c : child.value("components", nlohmann::json::array()))
        if (c.value("type", "") == "AudioSource") return c.value("volume", 1.0);
  ADD_FAILURE() << "no audio source on " << object;
  return 0;
}

TEST(PumpShotgunSounds, HandlingAndLandingsSitBelowTheShotByTheTable) {
  const double shot = loudness("shot_12ga_pump_1", source_volume("sp_010_trigger"));
  struct Case {
    const char* sound;
    const char* source;  // the object whose audio source plays it
    double below_min, below_max;
  } cases[] = {
      {"pump_back", "sp_010_reload_part_right", 12, 20}, {"pump_fwd", "sp_010_reload_part_right", 12, 20},
      {"sp_gate_up", "sp_010_clip", 12, 20},             {"sp_gate_down", "sp_010_clip", 12, 20},
      {"tang_safety", "sp_010_lock", 12, 20},            {"dry_click", "sp_010_trigger", 12, 20},
      {"sp_hull_land", "sp_010_trigger", 25, 30},        {"sp_shell_drop", "sp_010_trigger", 25, 30},
  };
  for (const Case& c : cases) {
    const double below = shot - loudness(c.sound, source_volume(c.source));
    EXPECT_GE(below, c.below_min) << c.sound << ": too loud";
    EXPECT_LE(below, c.below_max) << c.sound << ": too quiet";
  }
  // The loose shell's own source sends it into the tube.
  const double in = shot - loudness("shell_in");
  EXPECT_GE(in, 12);
  EXPECT_LE(in, 20);
}

}  // namespace
}  // namespace gb::pump_test
