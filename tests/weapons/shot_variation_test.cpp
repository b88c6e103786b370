// shot_variation_test.cpp: a dozen shots of each weapon that fires one round
// at a time (the revolver, the two muzzle-loaders, the flare pistol and the
// grenade launcher), as their templates and scripts play them: never the same
// take twice in a row, every take heard, and each shot a few per cent of
// pitch and level of its own around the weapon's pitch, never above the
// table's level.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "generic/generic_stage.h"
#include "weapons/shot_take.h"

namespace gb::generic_test {
namespace {

struct Shot {
  std::string clip;
  double pitch, volume;
};

std::vector<Shot> shots_since(GenericStage& g, std::size_t from) {
  std::vector<Shot> out;
  const auto& ev = g.d.events();
  for (std::size_t i = from; i < ev.size(); ++i) {
    if (ev[i].kind != "sound") continue;
    const std::string* c = ev[i].get("clip");
    if (!c || c->rfind("shot_", 0) != 0) continue;
    out.push_back({*c, std::stod(*ev[i].get("pitch")), std::stod(*ev[i].get("volume"))});
  }
  return out;
}

TEST(ShotVariation, SingleShotWeaponsVaryEveryShotAndNeverRepeatATake) {
  struct Case {
    const char* name;
    int weapon;
    std::vector<SettingsToggle> toggles;
    float pitch;                                // the weapon's own pitch for its shot
    std::function<void(GenericStage&)> shoot;  // one round made ready and fired
  } cases[] = {
      {"revolver", 26, {kUnlimited}, 1, [](GenericStage& g) { g.d.button(1), g.d.wait(0.6); }},
      {"musket", 25, {kUnlimited}, 1,
       [](GenericStage& g) { g.d.button(3), g.d.wait(0.15), g.d.button(3), g.d.wait(0.15), g.d.hold_button(1, 0.2), g.d.wait(1.0); }},
      {"flintlock", 1, {}, 1,
       [](GenericStage& g) {
         for (auto [button, wait] : {std::pair{4, 0.9}, {2, 1.3}, {3, 0.2}}) g.d.button(button), g.d.wait(wait);
         g.d.hold_button(1, 0.1), g.d.wait(1.0);
       }},
      {"flare pistol", 22, {}, 1,
       [](GenericStage& g) {
         // open, load, shut, cock, fire; open for the case and shut again
         for (auto [button, wait] : {std::pair{2, 0.6}, {5, 1.2}, {2, 0.6}, {3, 0.2}}) g.d.button(button), g.d.wait(wait);
         g.shoot();
         g.d.button(2), g.d.wait(2.6), g.d.button(2), g.d.wait(0.6);
       }},
      {"grenade launcher", 7, {}, 0.8f,
       [](GenericStage& g) {
         for (auto [button, wait] : {std::pair{2, 0.5}, {5, 0.5}, {2, 0.5}}) g.d.button(button), g.d.wait(wait);
         g.shoot();
         g.d.wait(1.6);  // the next grenade is laid out
       }},
  };
  constexpr int kShots = 12;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GenericStage g({c.weapon, c.toggles});
    const std::size_t m = g.mark();
    for (int i = 0; i < kShots; ++i) c.shoot(g);
    const std::vector<Shot> s = shots_since(g, m);
    ASSERT_EQ(s.size(), static_cast<std::size_t>(kShots));
    std::set<std::string> takes;
    std::set<double> pitches, volumes;
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (i > 0) EXPECT_NE(s[i].clip, s[i - 1].clip) << "shot " << i + 1 << " repeats the take before it";
      takes.insert(s[i].clip);
      pitches.insert(s[i].pitch);
      volumes.insert(s[i].volume);
      EXPECT_NEAR(s[i].pitch, c.pitch, c.pitch * weapons::kShotPitchSpread + 1e-4) << "shot " << i + 1;
      EXPECT_LE(s[i].volume, 1.0 + 1e-6) << "shot " << i + 1 << " above the table's level";
      EXPECT_GE(s[i].volume, 1.0 - weapons::kShotVolumeDip - 1e-4) << "shot " << i + 1;
    }
    EXPECT_EQ(takes.size(), 3u) << "every take is heard";
    EXPECT_GT(pitches.size(), static_cast<std::size_t>(kShots / 2)) << "the pitch varies from shot to shot";
    EXPECT_GT(volumes.size(), static_cast<std::size_t>(kShots / 2)) << "the level varies from shot to shot";
  }
}

}  // namespace
}  // namespace gb::generic_test
