// seven_weapons_test.cpp: each of the seven generic-firearm weapons and each
// generic extra model played through its real template on the gun stage, as a player plays it: the
// magazine seated and dropped by swipe, by button and by shake, the action
// worked, the weapon fired until empty, a chambered round cleared, with the
// counter label, sounds, clips and host calls a player meets.
#include <gtest/gtest.h>

#include "generic_stage.h"

namespace gb::generic_test {
namespace {

class SevenWeapons : public ::testing::TestWithParam<WeaponCase> {};

std::string name_of(const ::testing::TestParamInfo<WeaponCase>& i) { return i.param.root; }

TEST_P(SevenWeapons, ChargeAndFireUntilEmpty) {
  const WeaponCase& wc = GetParam();
  GenericStage g({wc.index, {SettingsToggle::vibrate}}, wc.model);
  const std::string cap = std::to_string(wc.capacity);
  EXPECT_EQ(g.label(), "0/" + cap) << "the counter before the first magazine";

  // Unloaded: the trigger only clicks.
  std::size_t m = g.mark();
  g.shoot();
  EXPECT_EQ(g.shots(m), 0);
  EXPECT_EQ(g.sounds(m, "dry_click"), 1);

  g.seat_by_button();
  EXPECT_TRUE(clip_scriptN::clipGore);
  EXPECT_EQ(g.label(), cap + "/" + cap);
  m = g.mark();
  g.rack_by_button();
  EXPECT_TRUE(gizmo::OnceReloaded);
  EXPECT_EQ(g.clips(m, "rel_part_back2", "rel_button"), 1);
  EXPECT_EQ(g.clips(m, "rel_part_fwd2", "rel_button"), 1);
  EXPECT_EQ(g.label(), cap + "/" + cap) << "chambering takes no round out of the count";
  if (wc.safety) g.safety_off();

  m = g.mark();
  for (int i = 0; i < wc.capacity + 2 && bulletsNo::Bullets > 0; ++i) {
    if (wc.sniper && i > 0) g.rack_by_button();
    g.shoot();
    if (i == 0) EXPECT_EQ(g.label(), std::to_string(wc.capacity - 1) + "/" + cap);
  }
  EXPECT_EQ(bulletsNo::Bullets, 0);
  EXPECT_EQ(g.label(), "0/" + cap);
  EXPECT_EQ(g.shots(m), wc.capacity) << "one shot sound per round";
  EXPECT_EQ(g.sounds(m, std::string(wc.shot) + "_"), wc.capacity) << "the weapon's own calibre";
  EXPECT_EQ(g.clips(m, wc.recoil, "MasterParent"), wc.capacity);
  EXPECT_EQ(g.plays(m, "eff_pucaj"), wc.capacity) << "a muzzle flash per shot";
  EXPECT_EQ(g.bursts(m, "Smoke"), wc.capacity);
  EXPECT_EQ(g.bursts(m, "Caure"), wc.sniper ? wc.capacity - 1 : wc.capacity)
      << "cases: a bolt action's last case waits for the bolt";
  EXPECT_EQ(g.host_calls("Vibrate"), wc.capacity) << "vibration on: one host call per shot";
  EXPECT_FALSE(gizmo::OnceReloaded);

  // Empty: a press gives the dry click and nothing else.
  m = g.mark();
  g.shoot();
  EXPECT_EQ(g.shots(m), 0);
  EXPECT_EQ(g.sounds(m, "dry_click"), 1);
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

// Seating and dropping the magazine in each of the three ways.
TEST_P(SevenWeapons, MagazineBySwipeButtonAndShake) {
  const WeaponCase& wc = GetParam();
  GenericStage g({wc.index}, wc.model);
  const std::string full = std::to_string(wc.capacity) + "/" + std::to_string(wc.capacity);
  struct Way {
    const char* what;
    void (GenericStage::*seat)();
  } ways[] = {{"swipe", &GenericStage::seat_by_swipe}, {"button", &GenericStage::seat_by_button},
              {"shake", &GenericStage::seat_by_shake}};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    std::size_t m = g.mark();
    (g.*way.seat)();
    EXPECT_TRUE(clip_scriptN::clipGore);
    EXPECT_FALSE(clip_scriptN::clipSredina || clip_scriptN::clipDole);
    EXPECT_EQ(g.label(), full);
    EXPECT_EQ(g.states(m, "clip"), (std::vector<std::string>{"clip_up", "clip_up_full"}));
    EXPECT_EQ(g.sounds(m, "mag_slide"), 1);
    EXPECT_EQ(g.sounds(m, "mag_in"), 1);
    m = g.mark();
    if (way.seat == &GenericStage::seat_by_button)
      g.mag_button();
    else
      g.drop_by_swipe();
    EXPECT_TRUE(clip_scriptN::clipDole);
    EXPECT_EQ(g.label(), "0/" + std::to_string(wc.capacity)) << "nothing chambered: the drop leaves no round";
    EXPECT_EQ(g.states(m, "clip"), (std::vector<std::string>{"clip_down"}));
    EXPECT_EQ(g.sounds(m, "mag_out"), 1);
  }
  // A shake with the magazine out or seated does nothing.
  g.d.shake();
  g.d.wait(0.6);
  EXPECT_TRUE(clip_scriptN::clipDole);
  g.seat_by_button();
  g.d.shake();
  g.d.wait(0.6);
  EXPECT_TRUE(clip_scriptN::clipGore);
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

// A chambered round: cleared by working the action again, kept by a dropped
// magazine (and fired from there).
TEST_P(SevenWeapons, ChamberedRoundClearedAndKept) {
  const WeaponCase& wc = GetParam();
  GenericStage g({wc.index}, wc.model);
  const std::string cap = std::to_string(wc.capacity);
  g.ready_to_fire(wc.safety);
  ASSERT_EQ(bulletsNo::Bullets, wc.capacity);

  std::size_t m = g.mark();
  g.rack_by_button();
  g.d.wait(0.3);  // it lands 0.7 s after it left
  EXPECT_EQ(g.bursts(m, "Meci"), 1) << "the chambered round flies out";
  EXPECT_EQ(g.sounds(m, "round_drop"), 1);
  EXPECT_EQ(g.label(), std::to_string(wc.capacity - 1) + "/" + cap);
  EXPECT_TRUE(gizmo::OnceReloaded) << "the next round is chambered";

  // Magazine out with a round in the chamber: the counter shows that round.
  g.mag_button();
  EXPECT_EQ(g.label(), "1/" + cap);
  EXPECT_TRUE(gizmo::OnceReloaded);
  m = g.mark();
  g.shoot();
  EXPECT_EQ(g.sounds(m, "dry_click"), 1) << "the first tick without a magazine clicks";
  EXPECT_EQ(g.shots(m), 1) << "and the chambered round still goes";
  EXPECT_EQ(g.label(), "0/" + cap);

  // Seated again with a round held back: the magazine plus the chamber.
  g.ready_to_fire(false);
  g.mag_button();
  ASSERT_EQ(bulletsNo::Bullets, 1);
  g.seat_by_button();
  EXPECT_EQ(g.label(), std::to_string(wc.capacity + 1) + "/" + cap);
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

// Working the action by hand: pulled to the rear and let go (a bolt is
// pushed home as well), with the tilt kicks and the action's sounds.
TEST_P(SevenWeapons, ChargedByHand) {
  const WeaponCase& wc = GetParam();
  GenericStage g({wc.index}, wc.model);
  g.seat_by_button();
  std::size_t m = g.mark();
  const float travel = -g.action().XlockMax;
  g.d.drag("rel_button", 1.6f * travel + 0.3f, 0);
  EXPECT_FLOAT_EQ(g.obj("rel_button").local_position().x, g.action().XlockMax) << "held at the rear stop";
  EXPECT_TRUE(gizmo::MaxLeftPos);
  EXPECT_EQ(g.sounds(m, g.action().Gun_Reload_Back->name), 1);
  g.d.release();
  g.d.wait(0.9);
  if (wc.sniper) {
    EXPECT_FALSE(gizmo::OnceReloaded) << "a bolt chambers only when it closes";
    EXPECT_FLOAT_EQ(g.obj("rel_button").local_position().x, g.action().XlockMax) << "the bolt stays open";
    g.d.drag("rel_button", -(1.6f * travel + 0.3f), 0);
    g.d.release();
    g.d.wait(0.9);
  }
  EXPECT_TRUE(gizmo::OnceReloaded);
  EXPECT_FLOAT_EQ(g.obj("rel_button").local_position().x, 0) << "back at rest";
  if (wc.safety) g.safety_off();
  m = g.mark();
  g.shoot();
  EXPECT_EQ(g.shots(m), 1);
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

INSTANTIATE_TEST_SUITE_P(Generic, SevenWeapons, ::testing::ValuesIn(seven()), name_of);
INSTANTIATE_TEST_SUITE_P(GenericModels, SevenWeapons, ::testing::ValuesIn(extra_models()), name_of);

}  // namespace
}  // namespace gb::generic_test
