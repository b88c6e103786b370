// runner_game_test.cpp: the scenario runner on the real game: paths to
// inactive objects, stored settings written at the end of a run (so a data
// folder carries them to the next run), and set-pref values the game cannot
// read because of their type.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/game_description.h"
#include "platform/headless/headless_app.h"
#include "platform/headless/scenario.h"
#include "platform/headless/test_driver.h"
#include "scene/log.h"
#include "scene/prefs.h"
#include "scene/world.h"

namespace {

namespace fs = std::filesystem;

platform::RunResult run(const std::string& text, const std::string& data = {}) {
  scene::log().clear();
  platform::HeadlessOptions o;
  o.game = &gb::game_description();
  o.resources = GB_BUILD_DIR "/resources";
  o.echo_log = false;
  o.data = data;
  platform::HeadlessApp app(o);
  platform::TestDriver d(app);
  return platform::run_scenario(d, platform::parse_scenario(text, "t.scn", &gb::game_description()), {});
}

TEST(RunnerOnTheGame, PathsReachInactiveObjects) {
  // Each step names an inactive object by a path; only touching it fails.
  struct Case {
    const char* step;
    const char* failure;  // "" when the step works
  } cases[] = {
      {"dump InitMenu/PanelINFO", ""},
      {"dump /InitMenu/PanelINFO/Box", ""},
      {"expect-active InitMenu/PanelINFO false", ""},
      {"tap InitMenu/PanelINFO/Box", "inactive"},
      {"dump InitMenu/NoSuchPanel", "no object \"InitMenu/NoSuchPanel\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    platform::RunResult r = run(std::string("continue\n") + c.step + "\n");
    EXPECT_EQ(r.ok, *c.failure == 0) << r.message;
    if (*c.failure) EXPECT_NE(r.message.find(c.failure), std::string::npos) << r.message;
  }
}

TEST(RunnerOnTheGame, StoredSettingsAreWrittenAtTheEndOfARun) {
  const fs::path dir = fs::temp_directory_path() / ("gb-runner-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                                     "-" + std::to_string(reinterpret_cast<std::uintptr_t>(&dir)));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The game stores its start count; the scenario's own value comes last.
  ASSERT_TRUE(run("continue\nset-pref handmade int 7\n", dir.string()).ok);
  auto again = run("continue\nexpect-active btn_Play true\n", dir.string());
  ASSERT_TRUE(again.ok) << again.message;
  std::string text;
  {
    std::ifstream in(dir / scene::Prefs::kFileName);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  auto values = scene::Prefs::parse(text);
  ASSERT_TRUE(values.has_value());
  EXPECT_EQ(std::get<int>(values->at("handmade")), 7) << "written when the first run ended";
  EXPECT_TRUE(values->count("starost_app")) << "the game's own writes too";
  fs::remove_all(dir);
}

TEST(RunnerOnTheGame, ASetPrefTheGameReadsAsAnotherTypeFailsTheRun) {
  // The stage reads the speed slider when it shows a weapon.
  const std::string pick = "set-pref weaponUnlocked17 int 1\ncontinue\npick 17\n";
  platform::RunResult bad = run("set-pref slider int 10\n" + pick);
  EXPECT_FALSE(bad.ok);
  EXPECT_NE(bad.message.find("the game reads \"slider\" as a float"), std::string::npos) << bad.message;
  EXPECT_NE(bad.message.find("t.scn:1"), std::string::npos) << bad.message;
  platform::RunResult good = run("set-pref slider float 10\n" + pick);
  EXPECT_TRUE(good.ok) << good.message;
}

// The loading screen's Continue button is on the screen, and touchable,
// from 4:3 to a very wide window (2503 x 488 once put it below the bottom).
TEST(RunnerOnTheGame, ContinueIsOnTheScreenFromFourThreeToVeryWide) {
  for (const char* size : {"1024x768", "1920x1080", "2400x1080", "2503x488", "3440x1440"}) {
    SCOPED_TRACE(size);
    platform::RunResult r = run(std::string("screen ") + size + "\ncontinue\n");
    EXPECT_TRUE(r.ok) << r.message;
  }
}

}  // namespace
