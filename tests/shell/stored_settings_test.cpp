// stored_settings_test.cpp: the shared readers hand back values that are safe
// to index, whatever the store holds.
#include "shell/stored_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "scene/log.h"
#include "scene/prefs.h"
#include "scene/random.h"
#include "shell/pref_arrays.h"
#include "shell/pref_keys.h"

namespace gb {
namespace {

// The log is shared by the whole process, so it is emptied before each test and its echo is
// switched back on afterwards. The store is a member and therefore new and empty for each test.
class StoredSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    scene::log().clear();
    scene::log().set_echo(false);
  }
  void TearDown() override { scene::log().set_echo(true); }
  scene::Prefs prefs;
};

// Builds n toggles that are off except at the listed indices, which must be below n because the
// access is unchecked.
std::vector<bool> with_on(std::size_t n, std::initializer_list<std::size_t> on) {
  std::vector<bool> v(n, false);
  for (std::size_t i : on) v[i] = true;
  return v;
}

TEST_F(StoredSettings, TogglesAlwaysComeBackAsTwenty) {
  struct Case {
    const char* what;
    const char* stored;  // null: absent
    std::vector<bool> expected;
    const char* log_id;  // null: nothing logged
  };
  const std::vector<Case> cases = {
      {"absent", nullptr, std::vector<bool>(20, false), nullptr},
      {"twenty", "AhQAAAABAAE=", with_on(20, {0, 16}), nullptr},
      {"three, padded with off", "AgMAAAAG", with_on(20, {1, 2}), settings::kLogTogglesResized},
      {"twenty-four, cut", "AhgAAAD//w8=", std::vector<bool>(20, true), settings::kLogTogglesResized},
      {"corrupt", "not base64!", std::vector<bool>(20, false), pref_arrays::kLogCorrupt},
      {"an int array", "AQAAAAA=", std::vector<bool>(20, false), pref_arrays::kLogNotBool},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene::log().clear();
    // Emptying the store keeps the previous case's value from showing up in the "absent" case.
    prefs.remove_all();
    if (c.stored) prefs.set_string(pref::kToggles, c.stored);
    EXPECT_EQ(settings::read_toggles(prefs), c.expected);
    if (c.log_id) {
      // Asserted rather than expected, since the next line reads entry 0. It also requires that
      // one bad value is reported once and not by several ids.
      ASSERT_EQ(scene::log().entries().size(), 1u);
      EXPECT_EQ(scene::log().entries()[0].id, c.log_id);
    } else {
      EXPECT_TRUE(scene::log().entries().empty());
    }
  }
}

TEST_F(StoredSettings, WeaponOrderMustBeAPermutationOfTheWeapons) {
  std::vector<int> identity = settings::identity_weapon_order();
  // Applies one change to a copy of the identity order, so each case differs from a valid order in
  // a single respect and cases do not affect each other.
  auto changed = [&](auto f) {
    std::vector<int> v = identity;
    f(v);
    return v;
  };
  struct Case {
    const char* what;
    std::vector<int> order;
    bool valid;
  };
  // A valid order has 27 entries, each of 0 to 26 once. The last case needs more than a length and
  // range check: with v[3] = 4 all values are in range, but 4 appears twice and 3 is missing.
  const std::vector<Case> cases = {
      {"identity", identity, true},
      {"two swapped", changed([](auto& v) { std::swap(v[0], v[15]); }), true},
      {"the default of 27 ones", std::vector<int>(27, 1), false},
      {"empty (unreadable)", {}, false},
      {"26 entries", changed([](auto& v) { v.pop_back(); }), false},
      {"28 entries", changed([](auto& v) { v.push_back(0); }), false},
      {"an index of 27", changed([](auto& v) { v[26] = 27; }), false},
      {"a negative index", changed([](auto& v) { v[3] = -1; }), false},
      {"a weapon twice", changed([](auto& v) { v[3] = 4; }), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(settings::weapon_order_valid(c.order), c.valid);
  }
}

TEST_F(StoredSettings, FirstRunOrderShufflesOnlyTheFirstSixteen) {
  for (std::uint64_t seed : {1u, 2u, 99u}) {
    SCOPED_TRACE(seed);
    scene::Random r(seed);
    std::vector<int> order = settings::make_weapon_order(r);
    EXPECT_TRUE(settings::weapon_order_valid(order));
    // Positions 16 to 26 keep their own index; only the head may move.
    for (int p = 16; p < 27; ++p) EXPECT_EQ(order[p], p);
    // Sorting a copy of the head must give 0 to 15, which shows that the shuffle moved no weapon
    // across the boundary at 16.
    std::vector<int> head(order.begin(), order.begin() + 16);
    std::sort(head.begin(), head.end());
    for (int p = 0; p < 16; ++p) EXPECT_EQ(head[p], p);
    // Depends on the chosen seeds: a shuffle may in principle return the identity, so a change to
    // the random numbers or the algorithm could call for other seeds.
    EXPECT_NE(order, settings::identity_weapon_order());
  }
  // It is the world's seeded random numbers: the same seed, the same order.
  scene::Random a(5), b(5);
  // Two generators are needed because drawing from one advances its state; a second order from the
  // same generator would start elsewhere in the sequence.
  EXPECT_EQ(settings::make_weapon_order(a), settings::make_weapon_order(b));
}

TEST_F(StoredSettings, MenuPositionIsClampedForItsReaders) {
  struct Case {
    const char* what;
    bool stored;
    int value;
    int expected;
    bool logged;
  };
  const std::vector<Case> cases = {
      {"absent", false, 0, 0, false},   {"first", true, 0, 0, false},      {"last", true, 26, 26, false},
      {"above", true, 27, 26, true},    {"far above", true, 1000, 26, true}, {"negative", true, -1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene::log().clear();
    prefs.remove_all();
    if (c.stored) prefs.set_int(pref::kMenuPosition, c.value);
    EXPECT_EQ(settings::read_menu_position(prefs), c.expected);
    // The edges 0 and 26 are legal and must stay silent; only a value that had to be changed is
    // logged.
    EXPECT_EQ(scene::log().has(settings::kLogMenuPositionClamped), c.logged);
  }
  // A position looked up in an order too short for it falls back to itself.
  EXPECT_EQ(settings::weapon_at({3, 2, 1}, 1), 2);
  // Position 20 lies past the three entries, so the position itself is returned as the weapon.
  EXPECT_EQ(settings::weapon_at({3, 2, 1}, 20), 20);
  // 99 is no weapon either, so the result is limited to the last one, 26.
  EXPECT_EQ(settings::weapon_at(settings::identity_weapon_order(), 99), 26);
}

TEST_F(StoredSettings, GameSpeedOfTheSlider) {
  struct Case {
    const char* what;
    float slider;
    float speed;
    bool slow_motion;
  };
  // The speed is the slider divided by 20, kept between kMinGameSpeed and 1, and slow motion
  // begins at 0.5 inclusive: 11 / 20 = 0.55 is not slow, 10 / 20 = 0.5 is. NaN needs its own case
  // because every ordered comparison with it is false, so a plain clamp may let it through.
  const std::vector<Case> cases = {
      {"the default 100 is clamped to full speed", 100, 1.0f, false},
      {"20 is full speed", 20, 1.0f, false},
      {"12 is 0.6", 12, 0.6f, false},
      {"11 is 0.55, not yet slow", 11, 0.55f, false},
      {"10 is 0.5 and slow", 10, 0.5f, true},
      {"1 is 0.05", 1, 0.05f, true},
      {"0 never stops the game", 0, settings::kMinGameSpeed, true},
      {"negative never stops the game", -5, settings::kMinGameSpeed, true},
      {"NaN never stops the game", std::nanf(""), settings::kMinGameSpeed, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings::GameSpeed s = settings::game_speed_for_slider(c.slider);
    EXPECT_FLOAT_EQ(s.scale, c.speed);
    EXPECT_EQ(s.slow_motion, c.slow_motion);
  }
  // "slider" absent: full speed, no slow motion.
  settings::GameSpeed absent = settings::read_game_speed(prefs);
  // Nothing has been written to the fixture's store in this test, so this reads the default.
  EXPECT_FLOAT_EQ(absent.scale, 1.0f);
  EXPECT_FALSE(absent.slow_motion);
}

}  // namespace
}  // namespace gb
