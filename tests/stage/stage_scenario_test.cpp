// stage_scenario_test.cpp: the gun stage scenario (assets/scenarios/stage.scn)
// run the way the headless runner runs it with --strict: the main scene's
// gun stage, its buttons, the settings panel and the Back key, as a player
// meets them.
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
#include "scene/world.h"
#include "shell/pref_keys.h"
#include "shell/stored_settings.h"
#include "stage/main_init.h"

namespace gb {
namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// "object:clip" of the sounds the Musket's parts answer the buttons with,
// in order (the ramrod's strokes after its first sound left out).
std::vector<std::string> part_sounds(const std::vector<scene::Event>& events) {
  std::vector<std::string> out;
  for (const scene::Event& e : events) {
    if (e.kind != "sound") continue;
    const std::string call = e.object + ":" + *e.get("clip");
    if (e.object == "Rifle" || e.object == "Kapisla" || e.object == "Okidac" || call == "Sipka:ramrod_draw")
      out.push_back(call);
  }
  return out;
}

TEST(StageScenario, RunsStrictAndShowsTheFlintDispatch) {
  scene::log().clear();
  platform::HeadlessOptions o;
  o.game = &gb::game_description();
  o.resources = GB_BUILD_DIR "/resources";
  o.echo_log = false;
  platform::TestDriver d(o);
  std::vector<std::string> dumps;
  d.set_output([&](const std::string& line) { dumps.push_back(line); });
  const std::string file = GB_SOURCE_DIR "/assets/scenarios/stage.scn";
  const platform::RunResult r =
      platform::run_scenario(d, platform::parse_scenario(read_file(file), file, &gb::game_description()), {/*verbose=*/false, /*strict=*/true});
  ASSERT_TRUE(r.ok) << r.message;

  // Button 2 turns the rifle upright ("ReloadBack"), 7 offers the cap to the
  // hammer that is down ("StaviKapislu": refused), 9 presses the ramrod (it
  // rams, the rifle standing), 1 is held: one pull of the empty rifle clicks,
  // the release lets the trigger go.
  const std::vector<std::string> expected = {"Rifle:rifle_up", "Kapisla:item_back", "Sipka:ramrod_draw",
                                             "Okidac:flint_dry_click", "Okidac:flint_trigger_reset"};
  EXPECT_EQ(part_sounds(d.events()), expected);

  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_NE(dumps[0].find("\"anchored\":[0,-345,0]"), std::string::npos) << dumps[0];
  EXPECT_NE(dumps[0].find("\"sprite\":\"scene_gun/Menu_Guns/008\""), std::string::npos) << dumps[0];
  EXPECT_TRUE(settings::read_toggles(d.world().prefs())[5]) << "the panel stored the toggle on the first Back";
  EXPECT_TRUE(main_init::_unlimitAmmo);
  EXPECT_FLOAT_EQ(d.world().time().time_scale, 1) << "the menu runs at full speed";
}

}  // namespace
}  // namespace gb
