// settings_panel_test.cpp: the settings panel's load pass (open) and save
// pass (close), the screen it tells, and the speed slider's label.
#include <gtest/gtest.h>

#include "shell/pref_arrays.h"
#include "shell/pref_keys.h"
#include "shell/stored_settings.h"
#include "shell_world.h"

namespace gb {
namespace {

using testing::make_panel;
using testing::make_screen;
using testing::settings_answers;
using testing::ShellWorld;
using GS = save_load_GlobalSettings;

// Drives the settings panel by switching its root object on and off. Opening loads the stored
// toggles and slider into the widgets and into the static GS::checkKontrole_b; closing writes the
// widgets back and messages at most one screen. Stored values therefore have to be set before
// open(), and widgets changed between open() and close(). Each test, or each case of a table,
// builds its own ShellWorld, which also empties the log. with_on turns a list of indices into the
// full array of 20 that the checks compare against.
std::vector<bool> with_on(std::initializer_list<int> on) {
  std::vector<bool> v(20, false);
  for (int i : on) v[i] = true;
  return v;
}

TEST(SettingsPanel, OpeningShowsTheStoredToggles) {
  ShellWorld s;
  settings::write_toggles(s.prefs(), with_on({0, 3, 16, 19}));
  s.prefs().set_float(pref::kSlider, 12);
  auto panel = make_panel(s.w());

  panel.open();

  EXPECT_EQ(panel.shown(), with_on({0, 3, 16, 19}));
  EXPECT_EQ(GS::checkKontrole_b, with_on({0, 3, 16, 19}));
  EXPECT_FLOAT_EQ(panel.slider->value(), 12);
  EXPECT_EQ(panel.label->text(), "60%");
  // cold_Init ran with the panel.
  EXPECT_EQ(s.prefs().get_int(pref::kReachable), 27);
  EXPECT_EQ(GS::br_dostupnih_oruzja, 26);
}

TEST(SettingsPanel, ClosingStoresWhatThePlayerSet) {
  ShellWorld s;
  auto panel = make_panel(s.w());
  panel.open();
  panel.toggles[0]->set_on(true);
  panel.toggles[14]->set_on(true);
  panel.slider->set_value(9);
  // Moving the slider stores its value at once, so the events are cleared after the widgets are
  // set. The single writes checked below then come from close() alone.
  s.w().events().clear();

  panel.close();

  EXPECT_EQ(GS::checkKontrole_b, with_on({0, 14}));
  EXPECT_EQ(settings::read_toggles(s.prefs()), with_on({0, 14}));
  EXPECT_EQ(s.writes(pref::kToggles), (std::vector<std::string>{pref_arrays::encode_bool_array(with_on({0, 14}))}));
  EXPECT_EQ(s.writes(pref::kSlider), (std::vector<std::string>{"9.0"}));
  // Reopening shows the same.
  panel.open();
  EXPECT_EQ(panel.shown(), with_on({0, 14}));
  EXPECT_FLOAT_EQ(panel.slider->value(), 9);
}

TEST(SettingsPanel, ClosingTellsTheActiveScreenOnly) {
  struct Case {
    const char* what;
    int menu;   // -1 absent, 0 inactive, 1 active
    int stage;  // the same for "_init"
    int menu_answers, stage_answers;
  };
  const std::vector<Case> cases = {
      {"menu screen active", 1, 0, 1, 0},
      {"gun stage active", 0, 1, 0, 1},
      {"both active: the menu screen first", 1, 1, 1, 0},
      {"no menu screen, gun stage active", -1, 1, 0, 1},
      {"neither active", 0, 0, 0, 0},
      {"neither exists", -1, -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShellWorld s;
    // With -1 the object is never created, which is a different case from one that exists but is
    // inactive.
    if (c.menu >= 0) make_screen(s.w(), "_init_menu", c.menu == 1);
    if (c.stage >= 0) make_screen(s.w(), "_init", c.stage == 1);
    auto panel = make_panel(s.w());
    panel.open();
    panel.close();
    EXPECT_EQ(settings_answers(s.w(), "_init_menu"), c.menu_answers);
    EXPECT_EQ(settings_answers(s.w(), "_init"), c.stage_answers);
    // With no active screen the message must not be sent at all; sending it to an object that
    // cannot answer would leave this entry.
    EXPECT_FALSE(scene::log().has("message.no_receiver"));
    // The toggles are stored whoever is told.
    EXPECT_TRUE(s.prefs().has(pref::kToggles));
  }
}

TEST(SettingsPanel, ScreenActiveOnlyAtCloseTimeIsTold) {
  // The screens are kept when the panel opens; whether one is active is
  // decided when it closes.
  ShellWorld s;
  auto& menu = make_screen(s.w(), "_init_menu", true);
  auto& stage = make_screen(s.w(), "_init", false);
  auto panel = make_panel(s.w());
  panel.open();
  menu.set_active(false);
  stage.set_active(true);
  panel.close();
  EXPECT_EQ(settings_answers(s.w(), "_init_menu"), 0);
  EXPECT_EQ(settings_answers(s.w(), "_init"), 1);
}

// The range 1 to 20 is set by make_panel, and the label is five times the clamped value: a stored
// 0 shows as 1 and "5%".
TEST(SettingsPanel, SliderValueComesFromTheStoreWithinItsRange) {
  struct Case {
    const char* what;
    bool stored;
    float value;
    float shown;
    const char* label;
  };
  const std::vector<Case> cases = {
      {"absent: 100, clamped to the top", false, 0, 20, "100%"},
      {"20", true, 20, 20, "100%"},
      {"10", true, 10, 10, "50%"},
      {"1", true, 1, 1, "5%"},
      {"0 is below the range", true, 0, 1, "5%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShellWorld s;
    if (c.stored) s.prefs().set_float(pref::kSlider, c.value);
    auto panel = make_panel(s.w());
    panel.open();
    EXPECT_FLOAT_EQ(panel.slider->value(), c.shown);
    EXPECT_EQ(panel.label->text(), c.label);
    panel.close();
    // Closing stores the clamped value, so a stored 0 becomes 1 and an absent key becomes 20.
    EXPECT_FLOAT_EQ(s.prefs().get_float(pref::kSlider), c.shown);
  }
}

TEST(SettingsPanel, SliderAbsentMeansFullSpeed) {
  ShellWorld s;
  EXPECT_FLOAT_EQ(settings::read_game_speed(s.prefs()).scale, 1);
  auto panel = make_panel(s.w());
  panel.open();
  panel.close();
  // The key now exists, holding 20, and has to mean the same speed as its absence did, so merely
  // looking at the panel changes nothing.
  settings::GameSpeed speed = settings::read_game_speed(s.prefs());
  EXPECT_FLOAT_EQ(speed.scale, 1);
  EXPECT_FALSE(speed.slow_motion);
}

TEST(SettingsPanel, DamagedTogglesOpenAsAllOffAndKeepTheRest) {
  for (const char* stored : {"AgA=", "this is not base64", "AQAAAAA=", "AgkAAAD/"}) {
    SCOPED_TRACE(stored);
    ShellWorld s;
    s.prefs().set_string(pref::kToggles, stored);
    s.prefs().set_float(pref::kSlider, 8);
    s.prefs().set_int(pref::kFlashOn, 1);
    auto panel = make_panel(s.w());
    panel.open();
    EXPECT_EQ(panel.shown(), std::vector<bool>(20, false));
    // The reader returns an empty array for damaged text, so the load pass has to bring it to 20
    // entries before they are used by index.
    EXPECT_EQ(GS::checkKontrole_b.size(), 20u);
    // The sum is needed because the int array "AQAAAAA=" is logged as kLogNotBool and the other
    // three as kLogCorrupt. A total of 1 also means one report per opening.
    EXPECT_EQ(scene::log().count(pref_arrays::kLogCorrupt) + scene::log().count(pref_arrays::kLogNotBool), 1u);
    EXPECT_FLOAT_EQ(panel.slider->value(), 8);
    EXPECT_EQ(s.prefs().get_int(pref::kFlashOn), 1);
    panel.toggles[5]->set_on(true);
    panel.close();
    // Closing writes a sound value again.
    EXPECT_EQ(settings::read_toggles(s.prefs()), with_on({5}));
  }
}

// Entries 5 to 19 have no widget here. Closing must lay the five widgets over the loaded array
// rather than store just those five, or entry 18 would be lost.
TEST(SettingsPanel, APanelWithFewerTogglesKeepsAllTwenty) {
  ShellWorld s;
  settings::write_toggles(s.prefs(), with_on({1, 18}));
  auto panel = make_panel(s.w(), 5);
  panel.open();
  EXPECT_EQ(panel.shown(), (std::vector<bool>{false, true, false, false, false}));
  panel.toggles[0]->set_on(true);
  panel.close();
  EXPECT_EQ(GS::checkKontrole_b, with_on({0, 1, 18}));
  EXPECT_EQ(settings::read_toggles(s.prefs()), with_on({0, 1, 18}));
}

// Halves round up: 2.5 gives 12.5 and shows 13%, 12.5 gives 62.5 and shows 63%, where rounding to
// even would give 12 and 62. Negative zero must not show a minus sign.
TEST(SpeedSliderLabel, ShowsFiveTimesTheValueAsAPercentage) {
  const std::vector<std::pair<float, const char*>> cases = {
      {20, "100%"}, {1, "5%"}, {0, "0%"}, {12, "60%"}, {2.5f, "13%"}, {12.5f, "63%"}, {0.05f, "0%"}, {-0.0f, "0%"},
  };
  for (const auto& [value, text] : cases) {
    SCOPED_TRACE(value);
    EXPECT_EQ(sli_slow_tools::label_for(value), text);
  }
}

// The write happens on each change, through the slider's binding to the label's script, without
// waiting for the panel to close.
TEST(SpeedSliderLabel, MovingTheSliderStoresItsValue) {
  ShellWorld s;
  auto panel = make_panel(s.w());
  panel.open();
  s.w().events().clear();
  panel.slider->set_value(7);
  panel.slider->set_value(15);
  EXPECT_EQ(panel.label->text(), "75%");
  EXPECT_EQ(s.writes(pref::kSlider), (std::vector<std::string>{"7.0", "15.0"}));
}

}  // namespace
}  // namespace gb
