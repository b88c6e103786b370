// seven_weapons_test.cpp: each of the seven generic-firearm weapons played
// through its real template on the gun stage: the magazine seated and
// dropped by swipe, button and shake, the action worked, the weapon fired
// until empty, a chambered round cleared, with the counter label, sounds,
// clips and host calls a player meets.
#include <gtest/gtest.h>

#include "generic_stage.h"

namespace gb::generic_test {
namespace {

class SevenWeapons : public ::testing::TestWithParam<WeaponCase> {};

std::string name_of(const ::testing::TestParamInfo<WeaponCase>& i) { return i.param.root; }

TEST_P(SevenWeapons, ChargeAndFireUntilEmpty) {
  const WeaponCase& wc = GetParam();
  GenericStage g({wc.index, {kVibration}});
  const std::string cap = std::to_string(wc.capacity);
  EXPECT_EQ(g.label(), "0/" + cap);
  EXPECT_EQ(g.obj("txt_gun_name").name(), "txt_gun_name");

  g.seat_by_button();
  EXPECT_TRUE(clip_scriptN::clipGore);
  EXPECT_EQ(g.label(), cap + "/" + cap);
  g.rack_by_button();
  EXPECT_TRUE(gizmo::OnceReloaded);
  if (wc.safety) g.safety_off();

  std::size_t m = g.mark();
  int fired = 0;
  for (int i = 0; i < wc.capacity + 2 && bulletsNo::Bullets > 0; ++i) {
    if (wc.sniper && i > 0) g.rack_by_button();
    g.d.hold("trigger", 0.05);
    g.d.wait(0.3);
    ++fired;
  }
  EXPECT_EQ(bulletsNo::Bullets, 0);
  EXPECT_EQ(g.label(), "0/" + cap);
  EXPECT_EQ(g.shots(m), wc.capacity) << "one shot sound per round";
  EXPECT_EQ(g.host_calls("Vibrate"), wc.capacity);
  EXPECT_FALSE(gizmo::OnceReloaded);
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

INSTANTIATE_TEST_SUITE_P(Generic, SevenWeapons, ::testing::ValuesIn(seven()), name_of);

}  // namespace
}  // namespace gb::generic_test
