// menus_scenario_test.cpp: assets/scenarios/menus.scn, run strictly (an
// error in the log fails it): from the loading screen through Continue, the
// carousel and the unlock by a rewarded video to the gun stage of the M1
// Carbine and back to the menu's first page, with the host calls and stored
// keys a player's run gives.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_description.h"
#include "platform/headless/headless_app.h"
#include "platform/headless/scenario.h"
#include "platform/headless/test_driver.h"
#include "scene/events.h"
#include "scene/log.h"

namespace gb {
namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(MenusScenario, FromTheLoadingScreenToTheGunStageAndBackToTheMenu) {
  scene::log().clear();
  platform::HeadlessOptions o;
  o.game = &gb::game_description();
  o.resources = GB_BUILD_DIR "/resources";
  o.fake_http = true;
  o.echo_log = false;
  platform::TestDriver d(o);
  const std::string file = GB_SOURCE_DIR "/assets/scenarios/menus.scn";
  const platform::RunResult r =
      platform::run_scenario(d, platform::parse_scenario(read_file(file), file, &gb::game_description()), {/*verbose=*/false, /*strict=*/true});
  ASSERT_TRUE(r.ok) << r.message;

  // The host calls of the screens, in order (the gun stage's own queries and
  // the carousel's repeated video checks left out).
  std::vector<std::string> calls;
  for (const scene::Event& e : d.events()) {
    if (e.kind != "host") continue;
    const std::string& m = *e.get("method");
    const std::string* arg = e.get("arg");
    if (m == "HideBanner" || m == "ShowStartInterstital" || m == "ShowRewardVide0" || m == "callFlurry_single" ||
        m == "Eclipse_Reklame")
      calls.push_back(arg ? m + "(" + *arg + ")" : m);
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"HideBanner()", "ShowStartInterstital", "ShowRewardVide0()",
                                             "callFlurry_single(Reward_Video )",
                                             "callFlurry_single(OdgledanReward M1 Carbine)",
                                             "callFlurry_single(Oruzje_klik:M1 Carbine)", "Eclipse_Reklame()"}));
  int unlocks = 0, created = 0;
  for (const scene::Event& e : d.events()) {
    if (e.kind == "prefs" && *e.get("key") == "weaponUnlocked19") ++unlocks;
    if (e.kind == "created" && e.object == "M1_Carbine(Clone)") ++created;
  }
  EXPECT_EQ(unlocks, 1);
  EXPECT_EQ(created, 1);
}

}  // namespace
}  // namespace gb
