// cold_init_test.cpp: first-run weapon order, the install state and the
// daily start count of save_load_GlobalSettings::cold_Init.
#include <gtest/gtest.h>

#include <limits>

#include "shell/pref_arrays.h"
#include "shell/pref_keys.h"
#include "shell/stored_settings.h"
#include "shell_world.h"

namespace gb {
namespace {

using testing::ShellWorld;
using GS = save_load_GlobalSettings;

// An order that differs from anything the shuffle of a fresh run makes.
std::vector<int> reversed_head() {
  std::vector<int> o = settings::identity_weapon_order();
  // Gives 15, 14, ... 0 followed by 16 to 26 in place. Each index still occurs once, so cold_Init
  // accepts it as a valid order and keeps it.
  std::reverse(o.begin(), o.begin() + 16);
  return o;
}

// Stores the three things that together make a finished install: the count 27, "PrviPut" set to
// "no" and a weapon order. Tests then spoil one of them to see what cold_Init does.
void install_done(scene::Prefs& p, const std::vector<int>& order) {
  p.set_int(pref::kReachable, 27);
  p.set_string(pref::kFirstRun, pref::kNo);
  settings::write_weapon_order(p, order);
}

TEST(ColdInit, FirstRunMakesAndStoresTheWeaponOrder) {
  ShellWorld s;
  EXPECT_EQ(GS::br_dostupnih_oruzja, 10);
  GS::cold_Init();

  EXPECT_EQ(s.prefs().get_string(pref::kFirstRun), "no");
  EXPECT_EQ(s.prefs().get_int(pref::kReachable), 27);
  // The value in memory ends one below the stored 27.
  EXPECT_EQ(GS::br_dostupnih_oruzja, 26);
  std::vector<int> stored = settings::read_weapon_order_raw(s.prefs());
  EXPECT_TRUE(settings::weapon_order_valid(stored));
  // The order in memory and the one read back from the store must agree, or the next start would
  // show other weapons.
  EXPECT_EQ(GS::vr_Oruzja, stored);
  // Only the first 16 positions are shuffled; 16 to 26 keep their own index.
  for (int p = 16; p < 27; ++p) EXPECT_EQ(stored[p], p);
  EXPECT_EQ(s.writes(pref::kWeaponOrder).size(), 1u);
  EXPECT_FALSE(s.prefs().dirty()) << "cold_Init flushes the store";
  // A missing order is normal on a first run, so it must not be logged as a damaged one.
  EXPECT_TRUE(scene::log().entries().empty());
}

// The stored order is kept only if the count is 27 and "PrviPut" is "no". Each of the other rows
// breaks just one of these.
TEST(ColdInit, TheOrderIsMadeOncePerInstall) {
  struct Case {
    const char* what;
    int reachable;         // stored "br_dostupnih_o"; -1: absent
    const char* first_run;  // stored "PrviPut"; null: absent
    bool regenerated;
  };
  const std::vector<Case> cases = {
      {"a finished install", 27, "no", false},
      {"an older install (26)", 26, "no", true},
      {"\"br_dostupnih_o\" absent", -1, "no", true},
      {"\"PrviPut\" absent", 27, nullptr, true},
      {"\"PrviPut\" yes", 27, "yes", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShellWorld s;
    // The order is valid in every row, so a new one can only be due to the count or to "PrviPut".
    settings::write_weapon_order(s.prefs(), reversed_head());
    if (c.reachable >= 0) s.prefs().set_int(pref::kReachable, c.reachable);
    if (c.first_run) s.prefs().set_string(pref::kFirstRun, c.first_run);
    // Drops the writes of the setup, so the sizes checked below count only those of cold_Init.
    s.w().events().clear();

    GS::cold_Init();

    EXPECT_EQ(s.prefs().get_string(pref::kFirstRun), "no");
    EXPECT_EQ(s.prefs().get_int(pref::kReachable), 27);
    EXPECT_TRUE(settings::weapon_order_valid(GS::vr_Oruzja));
    if (c.regenerated) {
      EXPECT_NE(GS::vr_Oruzja, reversed_head());
      EXPECT_EQ(s.writes(pref::kWeaponOrder).size(), 1u);
    } else {
      EXPECT_EQ(GS::vr_Oruzja, reversed_head());
      EXPECT_TRUE(s.writes(pref::kWeaponOrder).empty());
      EXPECT_TRUE(s.writes(pref::kFirstRun).empty());
    }
  }
}

// A count of 26 first sets "PrviPut" back to "yes", and the first-run path then makes the order
// and ends with "no". The sequence of writes shows both steps, which the final value alone would
// not.
TEST(ColdInit, OlderInstallGoesThroughTheFirstRunPathAgain) {
  ShellWorld s;
  install_done(s.prefs(), reversed_head());
  s.prefs().set_int(pref::kReachable, 26);
  s.w().events().clear();
  GS::cold_Init();
  EXPECT_EQ(s.writes(pref::kFirstRun), (std::vector<std::string>{"yes", "no"}));
  EXPECT_EQ(s.writes(pref::kReachable), (std::vector<std::string>{"27"}));
}

// Damage to the order is repaired without treating the install as new: the count and "PrviPut" are
// already in their finished state, so it is the validity check that triggers the new order.
TEST(ColdInit, ADamagedOrderIsMadeAnewAndNothingElseIsLost) {
  struct Case {
    const char* what;
    std::string stored;  // "" : absent
    bool decoder_logs;
  };
  std::vector<int> short_order = settings::identity_weapon_order();
  short_order.resize(26);
  std::vector<int> out_of_range = settings::identity_weapon_order();
  // The length is right, but 40 lies outside 0 to 26 and index 5 is now missing.
  out_of_range[5] = 40;
  // The first two rows fail in the decoder, which logs an entry of its own besides the bad-order
  // one. The next two decode well and fail only the validity check. An absent order reads as 27
  // ones: the right length, but the same index repeated.
  const std::vector<Case> cases = {
      {"undecodable", "%%%%", true},
      {"a bool array", pref_arrays::encode_bool_array({true, false}), true},
      {"26 entries", pref_arrays::encode_int_array(short_order), false},
      {"an index of 40", pref_arrays::encode_int_array(out_of_range), false},
      {"absent: 27 ones", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShellWorld s;
    install_done(s.prefs(), settings::identity_weapon_order());
    if (c.stored.empty())
      s.prefs().remove(pref::kWeaponOrder);
    else
      s.prefs().set_string(pref::kWeaponOrder, c.stored);
    s.prefs().set_float(pref::kSlider, 7);
    s.prefs().set_int(pref::kFlashOn, 1);
    s.prefs().set_int(pref::kShotCount, 1234);
    settings::write_toggles(s.prefs(), std::vector<bool>(20, true));
    // Kept in encoded form, so the later comparison also notices a rewrite that changes the text.
    const std::string toggles = s.prefs().get_string(pref::kToggles);

    GS::cold_Init();

    EXPECT_TRUE(settings::weapon_order_valid(GS::vr_Oruzja));
    EXPECT_EQ(settings::read_weapon_order_raw(s.prefs()), GS::vr_Oruzja);
    for (int p = 16; p < 27; ++p) EXPECT_EQ(GS::vr_Oruzja[p], p);
    EXPECT_EQ(scene::log().count(settings::kLogBadWeaponOrder), 1u);
    EXPECT_EQ(scene::log().count(pref_arrays::kLogCorrupt), c.decoder_logs ? 1u : 0u);
    // The other settings stay as they were.
    EXPECT_FLOAT_EQ(s.prefs().get_float(pref::kSlider), 7);
    EXPECT_EQ(s.prefs().get_int(pref::kFlashOn), 1);
    EXPECT_EQ(s.prefs().get_int(pref::kShotCount), 1234);
    EXPECT_EQ(s.prefs().get_string(pref::kToggles), toggles);
    EXPECT_EQ(s.prefs().get_string(pref::kFirstRun), "no");
    // No day stamp was stored in the setup, so this start is the first one counted.
    EXPECT_EQ(s.prefs().get_int(pref::kDaysStarted), 1);
  }
}

// A start counts only when its stamp, year * 365 + day of the year, is greater than the stored
// one. Day 366 of 2024 gives 738760 + 366 = 739126, the same as day 1 of 2025, so that New Year's
// Day is not counted. An earlier date neither counts nor lowers the stamp, and a gap of a year
// adds just one.
TEST(ColdInit, StartsAreCountedOncePerDay) {
  struct Start {
    const char* what;
    LocalDate date;
    int days_started;  // "starost_app" after this start
    int stamp;         // "danzadnjegpokretanja" after it
  };
  const std::vector<Start> starts = {
      {"very first start", {2024, 365}, 1, 2024 * 365 + 365},
      {"again that day", {2024, 365}, 1, 2024 * 365 + 365},
      {"a third time that day", {2024, 365}, 1, 2024 * 365 + 365},
      {"next day: 31 December of a leap year", {2024, 366}, 2, 2025 * 365 + 1},
      {"1 January: the same stamp, not counted", {2025, 1}, 2, 2025 * 365 + 1},
      {"2 January", {2025, 2}, 3, 2025 * 365 + 2},
      {"the clock set back a day", {2025, 1}, 3, 2025 * 365 + 2},
      {"a year later", {2026, 2}, 4, 2026 * 365 + 2},
  };
  // One world serves all rows, so each start builds on the store left by the one before and their
  // order matters.
  ShellWorld s;
  for (const Start& st : starts) {
    SCOPED_TRACE(st.what);
    s.date = st.date;
    GS::cold_Init();
    EXPECT_EQ(s.prefs().get_int(pref::kDaysStarted), st.days_started);
    EXPECT_EQ(s.prefs().get_int(pref::kLastStartDay), st.stamp);
  }
}

// One more than the largest int would overflow, so the count stays put. The stamp still moves on
// to the new day.
TEST(ColdInit, TheDailyCountStopsAtTheLargestInt) {
  ShellWorld s;
  s.prefs().set_int(pref::kDaysStarted, std::numeric_limits<int>::max());
  s.prefs().set_int(pref::kLastStartDay, 2020 * 365);
  s.date = {2025, 3};
  GS::cold_Init();
  EXPECT_EQ(s.prefs().get_int(pref::kDaysStarted), std::numeric_limits<int>::max());
  EXPECT_EQ(s.prefs().get_int(pref::kLastStartDay), 2025 * 365 + 3);
}

TEST(ColdInit, AbsentDayStampCountsTheFirstStartOfTheYear) {
  // The stamp defaults to the current year * 365, so even 1 January counts.
  ShellWorld s;
  // The default stamp is 2025 * 365 = 739125 and today's is 739126, greater by one, so the start
  // counts.
  s.date = {2025, 1};
  GS::cold_Init();
  EXPECT_EQ(s.prefs().get_int(pref::kDaysStarted), 1);
  EXPECT_EQ(s.prefs().get_int(pref::kLastStartDay), 2025 * 365 + 1);
}

TEST(ColdInit, DayStampOfTheLocalDate) {
  // A leap year's last day shares its stamp with the following 1 January; after a year of 365 days
  // the stamps run on without a gap or a repeat.
  EXPECT_EQ(day_stamp({2024, 366}), day_stamp({2025, 1}));
  EXPECT_EQ(day_stamp({2023, 365}) + 1, day_stamp({2024, 1}));
  // This reads the real clock, so only ranges can be checked; 366 is allowed for leap years.
  LocalDate now = system_local_date();
  EXPECT_GE(now.day_of_year, 1);
  EXPECT_LE(now.day_of_year, 366);
  EXPECT_GE(now.year, 2020);
}

}  // namespace
}  // namespace gb
