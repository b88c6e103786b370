// members_test.cpp: what sets the per-model members apart, played through
// their real templates: the Kriss's bursts, the M60's first tick that only
// pulls the trigger and its handle that cocks when let go, the M40's folding
// stock, the four-position lever of the G36C and the CR6A and their shared
// advertisement tally, the dry clicks of a press's first tick, a finger slid
// off the trigger, and the shot's pitch in slow motion.
#include <gtest/gtest.h>

#include "model_stage.h"
#include "weapons/generic/gunstock.h"
#include "weapons/models/lock_script_kriss_2.h"
#include "weapons/shot_take.h"

namespace gb::models_test {
namespace {

const ModelCase& weapon(int index) {
  for (const ModelCase& w : model_weapons())
    if (w.index == index) return w;
  throw std::invalid_argument("no per-model weapon " + std::to_string(index));
}

std::vector<double> shot_times(GenericStage& g, std::size_t from) {
  std::vector<double> t;
  const auto& ev = g.d.events();
  for (std::size_t i = from; i < ev.size(); ++i)
    if (const std::string* c = ev[i].get("clip"); ev[i].kind == "sound" && c && c->rfind("shot_", 0) == 0) t.push_back(ev[i].time);
  return t;
}

// Each position of the burst selector, from "one" on, and what a press gives
// there: a press held or let go at once, the shots, their spacing.
TEST(Kriss, BurstSelectorGivesOneTwoOrContinuousShots) {
  const ModelCase& w = weapon(3);
  GenericStage g({w.index, {}});
  Player p{g, w};
  p.ready();
  g.d.button(3);  // the safety off
  g.d.wait(0.2);
  struct Case {
    const char* position;
    double hold;
    int shots;
  } cases[] = {{"one", 0.5, 1}, {"two", 0.01, 2}, {"auto", 0.38, 4}, {"round", 0.01, 2}, {"one", 0.01, 1}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.position);
    if (i > 0) p.burst(1);
    std::size_t m = g.mark();
    const double pressed = g.now();
    g.d.hold_button(1, c.hold);
    const double released = g.now();
    g.d.wait(0.5);
    const std::vector<double> t = shot_times(g, m);
    ASSERT_EQ(static_cast<int>(t.size()), c.shots);
    for (std::size_t k = 1; k < t.size(); ++k) EXPECT_NEAR(t[k] - t[k - 1], 0.1, 1.0 / 60 + 1e-6) << "0.1 s apart";
    EXPECT_LE(t.front() - pressed, 1.0 / 60 + 1e-6);
    if (c.shots > 2) {
      EXPECT_LE(t.back() - released, 0.1 + 1e-6) << "continuous fire stops within 0.1 s of the release";
    }
  }
  // With the safety on, no position fires.
  g.d.button(3);
  g.d.wait(0.2);
  std::size_t m = g.mark();
  p.fire(0.5);
  EXPECT_EQ(g.shots(m), 0);
  EXPECT_EQ(g.since(m, "sound", "lock_2").size(), 0u);
  m = g.mark();
  p.burst(1);
  EXPECT_EQ(g.since(m, "sound", "lock_2", "pitch"), (std::vector<std::string>{"0.8"})) << "the burst selector clicks at 0.8";
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

TEST(M60, TheFirstTickOfAPressOnlyPullsTheTrigger) {
  const ModelCase& w = weapon(16);
  GenericStage g({w.index, {}});
  Player p{g, w};
  p.ready();
  std::size_t m = g.mark();
  g.d.hold_button(1, 0.1);
  g.d.wait(0.3);
  EXPECT_EQ(g.shots(m), 0) << "released before 0.12 s";
  EXPECT_EQ(g.clips(m, "trigger_back", "trigger"), 2) << "pulled and let go";
  EXPECT_EQ(g.label(), full(w));
  m = g.mark();
  const double pressed = g.now();
  g.d.hold_button(1, 0.15);
  g.d.wait(0.3);
  const std::vector<double> t = shot_times(g, m);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_GE(t[0] - pressed, 0.12) << "firing starts one fire rate after the press";
  EXPECT_LE(t[0] - pressed, 0.12 + 2.0 / 60 + 1e-6);
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

TEST(M60, HandleHeldBackOnAnEmptyChamberCocksOnlyWhenLetGo) {
  const ModelCase& w = weapon(16);
  GenericStage g({w.index, {}});
  Player p{g, w};
  p.magazine();
  g.d.press("btn_gun_meny_2");
  g.d.wait(0.3);
  EXPECT_FALSE(reload_script_m60::OnceReloaded);
  EXPECT_TRUE(reload_script_m60::reloaded);
  g.d.release();
  g.d.wait(0.2);
  EXPECT_TRUE(reload_script_m60::OnceReloaded);
  EXPECT_FALSE(reload_script_m60::reloaded);
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

TEST(M40, FoldingStockOnButtonSeven) {
  const ModelCase& w = weapon(4);
  GenericStage g({w.index, {}});
  EXPECT_FALSE(gunstock::drska) << "folded at the start";
  std::size_t m = g.mark();
  g.d.button(7);
  g.d.wait(0.4);
  EXPECT_TRUE(gunstock::drska);
  EXPECT_EQ(g.since(m, "clip", "Drska_Levo", "from"), (std::vector<std::string>{"0"}));
  EXPECT_EQ(g.sounds(m, "m40_stock"), 1);
  m = g.mark();
  g.d.button(7);
  g.d.wait(0.4);
  EXPECT_FALSE(gunstock::drska);
  EXPECT_EQ(g.since(m, "clip", "Drska_Levo", "from"), (std::vector<std::string>{"1"}));
  // The stock changes nothing of the firing.
  Player p{g, w};
  p.ready();
  p.automatic();
  m = g.mark();
  p.one_shot();
  EXPECT_EQ(g.shots(m), 1);
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

// The XM8's stock swings out and folds on button 7 (its own clip both ways)
// and changes nothing of the firing.
TEST(XM8, FoldingStockOnButtonSeven) {
  const ModelCase& w = weapon(5);
  GenericStage g({w.index, {}});
  std::size_t m = g.mark();
  g.d.button(7);
  g.d.wait(0.4);
  EXPECT_EQ(g.since(m, "clip", "xm8_027_gunstock", "from"), (std::vector<std::string>{"0"}));
  EXPECT_EQ(g.sounds(m, "xm8_stock"), 1);
  m = g.mark();
  g.d.button(7);
  g.d.wait(0.4);
  EXPECT_EQ(g.since(m, "clip", "xm8_027_gunstock", "from"), (std::vector<std::string>{"1"}));
  Player p{g, w};
  p.ready();
  p.automatic();
  m = g.mark();
  p.one_shot();
  EXPECT_EQ(g.shots(m), 1);
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

// The lever goes safe, semi, auto, and back through semi ("round"): a held
// press fires nothing, one shot, automatically, one shot, nothing.
class FourPositionLever : public ::testing::TestWithParam<int> {};

TEST_P(FourPositionLever, EachPositionFiresAsItShould) {
  const ModelCase& w = weapon(GetParam());
  GenericStage g({w.index, {}});
  Player p{g, w};
  p.ready();
  struct Position {
    const char* name;
    int min_shots, max_shots;
  } ring[] = {{"safe", 0, 0}, {"semi", 1, 1}, {"auto", 3, 5}, {"round", 1, 1}, {"safe", 0, 0}};
  for (std::size_t i = 0; i < std::size(ring); ++i) {
    SCOPED_TRACE(ring[i].name);
    if (i > 0) {
      g.d.button(3);
      g.d.wait(0.15);
    }
    std::size_t m = g.mark();
    p.fire(0.5);
    EXPECT_GE(g.shots(m), ring[i].min_shots);
    EXPECT_LE(g.shots(m), ring[i].max_shots);
  }
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

INSTANTIATE_TEST_SUITE_P(PerModel, FourPositionLever, ::testing::Values(2, 5, 8),
                         [](const auto& i) { return std::string(weapon(i.param).root); });

// The dry clicks of a press's first tick: once whatever the state (G36C,
// M40, Thompson), or once for each reason the weapon cannot fire (not
// cocked, safe, no magazine, no round; the M60 has no safety; the carbine's
// closed port cover, which its safety opens).
TEST(FirstPress, DryClicksByMemberAndState) {
  struct Case {
    int weapon;
    const char* state;
    int clicks;
    int shots;
  } cases[] = {
      {8, "empty", 4, 0},  {8, "magazine", 2, 0}, {8, "ready", 0, 1},  {2, "empty", 1, 0},
      {2, "ready", 1, 1},  {16, "empty", 3, 0},   {13, "safe", 1, 0},  {15, "empty", 1, 0},
      // the carbine clicks after the attempt, its closed port cover a reason too
      {9, "empty", 5, 0},  {9, "magazine", 3, 0}, {9, "ready", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.weapon) + " " + c.state);
    const ModelCase& w = weapon(c.weapon);
    GenericStage g({w.index, {}});
    Player p{g, w};
    const std::string state = c.state;
    if (state != "empty") p.magazine();
    if (state == "ready" || state == "safe") p.cock();
    if (state == "ready" && !std::string(w.selector).empty()) {
      g.d.button(3);
      g.d.wait(0.15);
    }
    std::size_t m = g.mark();
    g.d.button(1);
    g.d.wait(0.3);
    EXPECT_EQ(g.sounds(m, std::string(w.kit) + "_dry"), c.clicks);
    EXPECT_EQ(g.shots(m), c.shots);
  }
}

// The CR6A and the G36C share their magazine script, which counts the shots
// of both triggers: shots fired with the one bring the advertisement at a
// drop of the other, and the drop starts both counts again.
TEST(SharedMagazine, TheCr6aAndTheG36cShareTheAdvertisementTally) {
  for (int shown : {8, 2}) {
    SCOPED_TRACE(weapon(shown).root);
    GenericStage g({shown, {}});
    Player p{g, weapon(shown)};
    p.magazine();
    int& other = shown == 8 ? trigger_script_g36c::P : trigger_script::P;
    int& own = shown == 8 ? trigger_script::P : trigger_script_g36c::P;
    other = 119;
    own = 5;
    p.magazine();
    EXPECT_EQ(g.host_calls("reklama_Home_NoAdmob"), 0) << "neither count has reached 120";
    other = 120;
    p.magazine();
    p.magazine();
    EXPECT_EQ(g.host_calls("reklama_Home_NoAdmob"), 1);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(own, 0);
  }
}

// A finger that slides off the trigger while still down stops the ticks;
// its release still ends the press, so the next press starts afresh.
TEST(Trigger, AFingerSlidOffTheTriggerStopsFiring) {
  const ModelCase& w = weapon(13);
  GenericStage g({w.index, {}});
  Player p{g, w};
  p.ready();
  p.automatic();
  std::size_t m = g.mark();
  g.d.drag("trigger", 0, -4);  // down, then off the trigger below the weapon
  const int on_the_trigger = g.shots(m);
  EXPECT_GE(on_the_trigger, 1);
  m = g.mark();
  g.d.wait(0.6);
  EXPECT_EQ(g.shots(m), 0) << "held off the trigger";
  g.d.release();
  EXPECT_FALSE(trigger_script_556::pressed);
  m = g.mark();
  g.d.hold("trigger", 0.3);
  g.d.wait(0.2);
  EXPECT_GE(g.shots(m), 2) << "a new press fires again";
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

// In slow motion the shot's pitch is the member's own times the game speed,
// within the few per cent every shot varies by.
TEST(SlowMotion, MemberPitchFollowsTheGameSpeed) {
  struct Case {
    int weapon;
    float slider, pitch;
  } cases[] = {{8, 6, 0.75f}, {8, 100, 1.5f}, {13, 6, 0.5f}, {4, 16, 0.96f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.weapon) + " slider " + std::to_string(c.slider));
    const ModelCase& w = weapon(c.weapon);
    GenericStage g({w.index, {}, c.slider});
    g.d.wait(0.6);  // the buttons are bound 0.3 s of game time after the weapon is made
    Player p{g, w};
    p.ready();
    p.automatic();
    std::size_t m = g.mark();
    p.one_shot();
    const auto pitches = g.since(m, "sound", "trigger", "pitch");
    const auto clips = g.since(m, "sound", "trigger");
    ASSERT_EQ(clips.size(), pitches.size());
    int shots = 0;
    for (std::size_t i = 0; i < clips.size(); ++i)
      if (clips[i].rfind(w.shot, 0) == 0) {
        ++shots;
        EXPECT_NEAR(std::stof(pitches[i]), c.pitch, c.pitch * weapons::kShotPitchSpread + 1e-4) << clips[i];
      }
    EXPECT_EQ(shots, 1) << ::testing::PrintToString(clips);
  }
}

}  // namespace
}  // namespace gb::models_test
