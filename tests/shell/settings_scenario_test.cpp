// settings_scenario_test.cpp: the settings demo scene as a player meets it,
// through the headless app and the test driver: the scenario file's run, a
// returning player's panel, and starts of the app over one data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "game/game_description.h"
#include "platform/headless/headless_app.h"
#include "platform/headless/scenario.h"
#include "platform/headless/test_driver.h"
#include "platform/headless/test_readers.h"
#include "scene/host.h"
#include "scene/log.h"
#include "scene/ui.h"
#include "scene/world.h"
#include "shell/_initScript_globalVar.h"
#include "shell/local_date.h"
#include "shell/pref_arrays.h"
#include "shell/pref_keys.h"
#include "shell/save_load_GlobalSettings.h"
#include "shell/stored_settings.h"

namespace gb {
namespace {

using platform::TestDriver;

// Runs the game headless on the settings_demo scene and checks what reached the store, the host
// and the log. Each TestDriver is one start of the app; tests that stand alone leave the data path
// empty, while the last one passes the same folder to several drivers so that stored values carry
// over. The date comes from the fixture through local_date_source, so it is set before a driver is
// built. Results are read from the driver's events and prefs and from static script fields.
platform::HeadlessOptions demo_options(const std::string& data = {}) {
  platform::HeadlessOptions o;
  o.game = &gb::game_description();
  o.resources = GB_BUILD_DIR "/resources";
  o.scene = "settings_demo";
  o.echo_log = false;
  o.data = data;
  return o;
}

// A file that cannot be opened gives an empty string, not an error.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Keeps the call order and drops the arguments. Each "host" event must carry a "method", since the
// result of get is dereferenced untested.
std::vector<std::string> host_methods(const std::vector<scene::Event>& events) {
  std::vector<std::string> out;
  for (const scene::Event& e : events)
    if (e.kind == "host") out.push_back(*e.get("method"));
  return out;
}

class SettingsDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    scene::log().clear();
    // The lambda reads the member on each call, so a test can change the date between starts. It
    // points into the fixture, which is why TearDown has to remove it.
    local_date_source = [this] { return date; };
  }
  void TearDown() override { local_date_source = nullptr; }
  // Year and day of the year: {2024, 366} is 31 December of a leap year.
  LocalDate date{2024, 200};
};

TEST_F(SettingsDemo, ScenarioShowsTheWritesAndHostCalls) {
  TestDriver d(demo_options());
  const std::string file = GB_SOURCE_DIR "/assets/scenarios/settings.scn";
  platform::RunResult r = platform::run_scenario(d, platform::parse_scenario(read_file(file), file, &gb::game_description()), {false, true});
  ASSERT_TRUE(r.ok) << r.message;
  const auto& ev = d.events();

  // The menu screen asks for its banner 0.1 s after it is shown.
  EXPECT_EQ(host_methods(ev), (std::vector<std::string>{"ShowBanner", "HasCameraaPremission", "Vibrate",
                                                         "RequestCameraPremission", "Vibrate", "Flash", "Vibrate"}));
  // First run: the order is made once and the install marked done.
  EXPECT_EQ(platform::pref_writes(d.world().events(), pref::kFirstRun), (std::vector<std::string>{"yes", "no"}));
  EXPECT_EQ(platform::pref_writes(d.world().events(), pref::kWeaponOrder).size(), 1u);
  EXPECT_EQ(platform::pref_writes(d.world().events(), pref::kDaysStarted), (std::vector<std::string>{"1"}));
  // The first run turned the menu music on; the start-up pass stored that;
  // the player's close stored vibration on beside it.
  std::vector<bool> music(20, false);
  music[16] = true;
  std::vector<bool> vibrate = music;
  vibrate[0] = true;
  // Four writes against the three closes counted below: the first run makes one itself, then each
  // close makes one. A close writes even when nothing changed, hence the repeated values.
  EXPECT_EQ(platform::pref_writes(d.world().events(), pref::kToggles),
            (std::vector<std::string>{pref_arrays::encode_bool_array(music), pref_arrays::encode_bool_array(music),
                                      pref_arrays::encode_bool_array(vibrate), pref_arrays::encode_bool_array(vibrate)}));
  // Forced off without permission, then on with the host's answer.
  EXPECT_EQ(platform::pref_writes(d.world().events(), pref::kFlashOn), (std::vector<std::string>{"0", "1"}));
  // Every close told the menu screen.
  int told = 0;
  for (const scene::Event& e : ev)
    if (e.kind == "probe" && e.get("message")) ++told;
  EXPECT_EQ(told, 3);
  EXPECT_EQ(_initScript_globalVar::ukupno_metaka, 4);
  // The run includes a host call that fails. It has to be logged, but not as an error, since the
  // next check allows none.
  EXPECT_TRUE(scene::log().has("shot_effects.host_failed"));
  EXPECT_TRUE(scene::log().errors().empty());
}

TEST_F(SettingsDemo, ReturningPlayerSeesTheStoredSettings) {
  TestDriver d(demo_options());
  std::vector<bool> stored(20, false);
  stored[3] = stored[16] = true;
  d.set_pref_string(pref::kToggles, pref_arrays::encode_bool_array(stored));
  d.set_pref_float(pref::kSlider, 12);
  // Has to be 27: with 26, as the last test shows, the first run is made again and would write a
  // new order over the one planted below.
  d.set_pref_int(pref::kReachable, 27);
  d.set_pref_string(pref::kFirstRun, pref::kNo);
  std::vector<int> order = settings::identity_weapon_order();
  // Makes the stored order differ from the identity, so the comparison below cannot pass on a
  // plain identity order.
  std::swap(order[2], order[9]);
  d.set_pref_string(pref::kWeaponOrder, pref_arrays::encode_int_array(order));

  d.wait(1.2);
  d.tap("btn_settings");
  d.expect_text("SpeedLabel", "60%");
  for (int i : {0, 3, 5, 16}) {
    SCOPED_TRACE(i);
    auto* t = d.world().find("Toggle" + std::to_string(i))->get<scene::Toggle>();
    EXPECT_EQ(t->is_on(), stored[i]);
  }
  EXPECT_EQ(save_load_GlobalSettings::vr_Oruzja, order);
  d.tap("Toggle5");
  d.tap("btn_close");
  stored[5] = true;
  EXPECT_EQ(settings::read_toggles(d.world().prefs()), stored);
  EXPECT_FLOAT_EQ(d.world().prefs().get_float(pref::kSlider), 12);
}

TEST_F(SettingsDemo, StartsOfTheAppOverOneDataFolder) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running side by side out of each other's folder;
  // remove_all clears what an earlier process with the same id may have left.
  const fs::path data = fs::temp_directory_path() / ("gb-shell-starts-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  struct Start {
    const char* what;
    LocalDate date;
    int days_started;
  };
  // The count rises only when the date stamp changes. Day 366 of 2024 and day 1 of 2025 share a
  // stamp, so it stays at 1 there and reaches 2 a day later.
  const std::vector<Start> starts = {
      {"first start", {2024, 366}, 1},
      {"again that day", {2024, 366}, 1},
      {"1 January after a leap year: same stamp", {2025, 1}, 1},
      {"2 January", {2025, 2}, 2},
  };
  std::vector<int> first_order;
  for (const Start& s : starts) {
    SCOPED_TRACE(s.what);
    date = s.date;
    {
      // The block ends this driver before the next one opens the folder. The count could not reach
      // 2 on the fourth start unless the folder kept the earlier value.
      TestDriver d(demo_options(data.string()));
      d.wait(1.2);
      EXPECT_EQ(d.world().prefs().get_int(pref::kDaysStarted), s.days_started);
      if (first_order.empty())
        first_order = save_load_GlobalSettings::vr_Oruzja;
      else
        EXPECT_EQ(save_load_GlobalSettings::vr_Oruzja, first_order) << "the order is made once per install";
    }
  }
  // An older install: the stored count of reachable positions is 26.
  {
    TestDriver d(demo_options(data.string()));
    d.set_pref_int(pref::kReachable, 26);
    d.world().prefs().flush();
  }
  {
    TestDriver d(demo_options(data.string()));
    d.wait(0.1);
    EXPECT_EQ(platform::pref_writes(d.world().events(), pref::kFirstRun), (std::vector<std::string>{"yes", "no"}));
    EXPECT_EQ(platform::pref_writes(d.world().events(), pref::kWeaponOrder).size(), 1u);
    // The repeated first run also raises the stored count to 27, the value a returning player has.
    EXPECT_EQ(d.world().prefs().get_int(pref::kReachable), 27);
  }
  fs::remove_all(data);
}

}  // namespace
}  // namespace gb
