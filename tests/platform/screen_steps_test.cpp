// screen_steps_test.cpp: the runner's steps that play the game's screens:
// "continue" (the loading screen's Continue button) and "pick N" (the weapon
// carousel walked the shorter way round to weapon N, its picture tapped, the
// gun stage ready), with the real loading and main scenes, and what they say
// when they cannot be done.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_description.h"
#include "game/screens.h"
#include "platform/headless/headless_app.h"
#include "platform/headless/scenario.h"
#include "platform/headless/test_driver.h"
#include "scene/events.h"
#include "scene/object.h"
#include "scene/prefs.h"
#include "scene/scene_manager.h"
#include "scene/world.h"

namespace {

using platform::ScenarioError;
using platform::StepError;
using platform::TestDriver;

platform::HeadlessOptions game_options(const std::string& scene = "loading") {
  platform::HeadlessOptions o;
  o.game = &gb::game_description();
  o.resources = GB_BUILD_DIR "/resources";
  o.scene = scene;
  o.fake_http = true;
  o.echo_log = false;
  return o;
}

std::string step_error(TestDriver& d, const std::string& line) {
  try {
    d.run(line);
  } catch (const StepError& e) {
    return e.what();
  }
  return "";
}

TEST(ScreenSteps, ArgumentsAreCheckedBeforeAnythingRuns) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"pick 27", "pick: \"27\" is not a weapon index (0 to 26) (pick N)"},
      {"pick -1", "is not a weapon index"},
      {"pick rifle", "pick: \"rifle\" is not a weapon index"},
      {"pick", "pick takes 1 argument, not 0 (pick N)"},
      {"continue now", "continue takes 0 arguments, not 1 (continue)"},
  };
  for (const auto& [line, message] : cases) {
    SCOPED_TRACE(line);
    try {
      platform::parse_step(line, "s.scn", 3, &gb::game_description());
      ADD_FAILURE() << "accepted";
    } catch (const ScenarioError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).rfind("s.scn:3: ", 0), 0u) << e.what();
    }
  }
}

TEST(ScreenSteps, ContinueWaitsForTheButtonAndReturnsInTheMainScene) {
  TestDriver d(game_options());
  d.run("continue");
  EXPECT_EQ(d.world().scenes().active(), "main");
  // Shown in frame 248 (after 247 frames of the bar), pressed in 249 and
  // released in 250; the main scene takes over in 251.
  EXPECT_EQ(d.world().time().frame, 251);
  EXPECT_TRUE(d.world().find("btn_Play"));
  EXPECT_FALSE(d.world().find(gb::screens::kContinueButton));
}

TEST(ScreenSteps, PickWalksTheShorterWayRoundAndReturnsWithTheStageReady) {
  TestDriver d(game_options());
  d.set_pref_int("weaponUnlocked25", 1);  // position 25 is locked until a video unlocks it
  d.run("continue");
  d.run("pick 25");  // position 25: three steps back from 0 (the more-weapons page, 26, 25)
  EXPECT_TRUE(gb::screens::stage_ready(d.world()));
  std::vector<std::string> positions;
  for (const scene::Event& e : d.events())
    if (e.kind == "prefs" && *e.get("key") == "menu_pozicija") positions.push_back(*e.get("value"));
  EXPECT_EQ(positions, (std::vector<std::string>{"0", "26", "25"}));

  // Back in the carousel, another weapon: the stage binds to the new one.
  d.run("back");
  d.run("wait 0.5");
  EXPECT_TRUE(gb::screens::carousel(d.world()).showing);
  EXPECT_FALSE(gb::screens::stage_ready(d.world()));
  d.run("pick 16");
  EXPECT_TRUE(gb::screens::stage_ready(d.world()));
  EXPECT_EQ(gb::screens::carousel(d.world()).position, 16);
}

TEST(ScreenSteps, WhatTheyReportWhenTheyCannotBeDone) {
  {
    TestDriver d(game_options("demo"));
    EXPECT_NE(step_error(d, "continue").find("no Continue button (\"ContinueBtn\") showed within 20 s"),
              std::string::npos);
    EXPECT_NE(step_error(d, "pick 3").find("the weapon carousel is not showing, and there is no play button"),
              std::string::npos);
  }
  {
    TestDriver d(game_options());
    d.run("continue");
    std::string why = step_error(d, "pick 19");
    EXPECT_NE(why.find("position 19 (weapon 19) is locked; "), std::string::npos) << why;
    EXPECT_NE(why.find("covered by the UI element \"freeOffersButton\""), std::string::npos) << why;
  }
}

}  // namespace
