// launchers_test.cpp: the two launchers played through their real templates
// on the gun stage, as a player plays them: the break-action flare pistol
// (weapon 22: open, load by button or by drag, close, cock, fire, open again
// for the case, the refusals, unlimited ammunition, the advertisement during
// the case's ejection) and the underbarrel grenade launcher (weapon 7: open,
// tap the grenade, close, fire, the distant burst, the case and the next
// grenade, double taps, pulls with the barrel open, the advertisement).
#include <gtest/gtest.h>

#include <algorithm>

#include "../generic/generic_stage.h"
#include "scene/audio_source.h"
#include "scene/sprite_renderer.h"
#include "stage/main_init.h"
#include "weapons/muzzle/DragObject.h"
#include "weapons/muzzle/barrelS.h"
#include "weapons/muzzle/granade_script.h"
#include "weapons/muzzle/m203_reload.h"
#include "weapons/muzzle/triggerS.h"
#include "weapons/muzzle/trigger_script_m203.h"

namespace gb::generic_test {
namespace {

constexpr int kFlare = 22, kGrenade = 7;
constexpr double kFrame = 1.0 / 60;

// ---- the break-action flare pistol --------------------------------------------

struct FlarePistol : GenericStage {
  using GenericStage::GenericStage;
  void barrel() {
    d.button(2);
    d.wait(0.6);
  }
  void load() {
    d.button(5);
    d.wait(1.2);
  }
  void cock() {
    d.button(3);
    d.wait(0.2);
  }
  // Opened, loaded, closed and cocked.
  void ready() {
    barrel();
    load();
    barrel();
    cock();
  }
  // Opens after a shot and waits for the case to be out and the barrel free.
  void open_for_the_case() {
    barrel();
    d.wait(2.0);
  }
  // Moves the loose round's centre by finger onto a world point, keeping it down.
  void drag_round_to(scene::Vec3 to) {
    const scene::Vec3 from = obj("Metak").position();
    d.drag("Metak", to.x - from.x, to.y - from.y);
  }
};

TEST(FlarePistolCycle, LoadCloseCockFireAndOpenForTheCase) {
  FlarePistol g({kFlare, {SettingsToggle::vibrate}});
  EXPECT_EQ(g.label(), "0/1");
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();

  std::size_t m = g.mark();
  g.barrel();
  EXPECT_TRUE(barrelS::barOpened);
  EXPECT_EQ(g.states(m, "Cev"), (std::vector<std::string>{"BarrelOpen"}));
  EXPECT_EQ(g.states(m, "Otvarac"), (std::vector<std::string>{"otvOtv"}));
  EXPECT_EQ(g.sounds(m, "flare_barrel"), 1);

  m = g.mark();
  g.load();
  EXPECT_TRUE(DragObject::grIn);
  EXPECT_EQ(g.label(), "1/1");
  EXPECT_TRUE(g.obj("gPart").get<scene::SpriteRenderer>()->enabled()) << "the round's head in the open breech";
  EXPECT_EQ(g.clips(m, "GranUlazi2", "Metak"), 1);
  EXPECT_EQ(g.sounds(m, "flare_round_in"), 1);
  EXPECT_EQ(g.clips(m, "GranSpawn", "Metak"), 1) << "the next round lies ready beside the weapon";

  g.barrel();
  EXPECT_FALSE(barrelS::barOpened);
  EXPECT_FALSE(g.obj("gPart").get<scene::SpriteRenderer>()->enabled()) << "hidden once the barrel is shut";
  g.cock();
  EXPECT_TRUE(orozS::cocked);

  m = g.mark();
  g.shoot();
  EXPECT_EQ(g.shots(m), 1);
  EXPECT_EQ(g.plays(m, "eff_pucaj"), 1);
  EXPECT_EQ(g.clips(m, "FlareP_Recoil", "MasterParent"), 1);
  EXPECT_EQ(g.host_calls("Vibrate"), 1);
  EXPECT_EQ(g.label(), "0/1");
  EXPECT_TRUE(triggerS::fired);
  EXPECT_FALSE(DragObject::grIn);
  EXPECT_FALSE(orozS::cocked) << "the hammer fell";

  // Opening after the shot: the case comes out 0.95 s later and falls, and
  // the barrel ignores the player until 2.48 s after opening.
  m = g.mark();
  g.d.button(2);
  const double opened = g.now();  // the frame of the press
  g.d.wait(1.5);
  g.d.button(2);  // still busy with the case: ignored
  g.d.wait(0.9);
  EXPECT_TRUE(barrelS::barOpened);
  EXPECT_TRUE(barrelS::animRun) << "2.4 s after opening";
  EXPECT_NEAR(g.time_of(m, "clip", "GranIzlazi") - opened, 0.95, 1.5 * kFrame);
  EXPECT_NEAR(g.time_of(m, "sound", "flare_case_out") - opened, 0.98, 1.5 * kFrame);
  EXPECT_NEAR(g.time_of(m, "sound", "flare_case_fall") - opened, 1.98, 1.5 * kFrame);
  g.d.wait(0.1);
  EXPECT_FALSE(barrelS::animRun) << "2.5 s after opening";
  g.barrel();
  EXPECT_FALSE(barrelS::barOpened) << "free again 2.48 s after opening";
  EXPECT_FALSE(triggerS::fired);
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

// A dragged round goes in where the open breech takes it; dropped anywhere
// else it goes back to its place, with the refusal's knock.
TEST(FlarePistolCycle, LoadingByDragAndARoundDroppedBeside) {
  struct Case {
    bool open, onBreech, loads;
  } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "open " << c.open << " on the breech " << c.onBreech);
    FlarePistol g({kFlare});
    if (c.open) g.barrel();
    const std::size_t m = g.mark();
    g.drag_round_to(c.onBreech ? g.obj("BreechMouth").position() : g.obj("Metak").position() + scene::Vec3{0.5f, 1.8f, 0});
    EXPECT_TRUE(DragObject::prstDole) << "a finger on the round holds the trigger off";
    g.d.release();
    g.d.wait(1.2);
    EXPECT_EQ(DragObject::grIn, c.loads);
    EXPECT_EQ(g.label(), c.loads ? "1/1" : "0/1");
    EXPECT_EQ(g.clips(m, "GranUlazi", "Metak"), c.loads ? 1 : 0);
    EXPECT_EQ(g.sounds(m, "flare_round_in"), c.loads ? 1 : 0);
    EXPECT_EQ(g.sounds(m, "flare_round_refused"), c.loads ? 0 : 1);
    EXPECT_EQ(g.clips(m, "GranSpawn", "Metak"), 1) << "back at its place either way";
    EXPECT_TRUE(g.errors().empty()) << g.errors().front();
  }
}

// What a pull does in each state: only a closed, loaded, cocked pistol fires;
// any other pull clicks, and drops a cocked hammer.
TEST(FlarePistolRefusals, PullsThatOnlyClick) {
  struct Case {
    const char* state;
    bool open, loaded, cocked;
  } cases[] = {
      {"open, loaded and cocked", true, true, true},
      {"shut and cocked, no round", false, false, true},
      {"shut and loaded, hammer down", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    FlarePistol g({kFlare});
    g.barrel();
    if (c.loaded) g.load();
    if (!c.open) g.barrel();
    if (c.cocked) g.cock();
    const std::size_t m = g.mark();
    g.shoot();
    EXPECT_EQ(g.shots(m), 0);
    EXPECT_EQ(g.sounds(m, "flare_dry"), 1);
    EXPECT_FALSE(orozS::cocked);
    EXPECT_EQ(g.states(m, "Oroz").size(), c.cocked ? 1u : 0u) << "a cocked hammer falls";
    EXPECT_EQ(DragObject::grIn, c.loaded) << "the round stays";
  }
}

// Button 5 refuses a round into a shut barrel, a loaded one, and while the
// barrel is busy with the fired case.
TEST(FlarePistolRefusals, TheRoundButtonRefusesWhatTheBarrelCannotTake) {
  FlarePistol g({kFlare});
  std::size_t m = g.mark();
  g.load();
  EXPECT_EQ(g.sounds(m, "flare_round_refused"), 1) << "barrel shut";
  EXPECT_FALSE(DragObject::grIn);
  g.barrel();
  g.load();
  m = g.mark();
  g.load();
  EXPECT_EQ(g.sounds(m, "flare_round_refused"), 1) << "already loaded";
  g.barrel();
  g.cock();
  g.shoot();
  g.d.button(2);
  g.d.wait(0.5);
  m = g.mark();
  g.load();
  EXPECT_EQ(g.sounds(m, "flare_round_refused"), 1) << "the case is coming out";
  EXPECT_FALSE(DragObject::grIn);
  // Spamming the barrel button while a round goes in changes nothing.
  g.d.wait(2.0);
  g.d.button(5);
  for (int i = 0; i < 4; ++i) {
    g.d.button(2);
    g.d.wait(0.1);
  }
  g.d.wait(1.0);
  EXPECT_TRUE(barrelS::barOpened);
  EXPECT_TRUE(DragObject::grIn);
}

// Unlimited ammunition: the shut pistol fires at every pull, cocking the
// hammer itself and needing no round; the label stays full.
TEST(FlarePistolUnlimited, FiresWheneverTheBarrelIsShut) {
  FlarePistol g({kFlare, {SettingsToggle::unlimited_ammo}});
  EXPECT_EQ(g.label(), "1/1");
  std::size_t m = g.mark();
  for (int i = 0; i < 3; ++i) {
    g.d.tap("trigger");
    g.d.wait(0.6);
  }
  EXPECT_EQ(g.shots(m), 3);
  ASSERT_FALSE(g.states(m, "Oroz").empty());
  EXPECT_EQ(g.states(m, "Oroz").front(), "orozBack") << "cocked by the trigger";
  double cocked = -1;
  for (std::size_t i = m; i < g.d.events().size() && cocked < 0; ++i)
    if (g.d.events()[i].kind == "animator" && g.d.events()[i].object == "Oroz") cocked = g.d.events()[i].time;
  EXPECT_NEAR(g.time_of(m, "sound", "shot_flare") - cocked, 0.18, 1.5 * kFrame) << "the shot follows the hammer's fall";
  EXPECT_EQ(g.label(), "1/1");
  g.barrel();
  m = g.mark();
  g.shoot();
  EXPECT_EQ(g.shots(m), 0) << "not with the barrel open";
}

// The advertisement comes while the case of the fourth shot comes out (the
// seventh with unlimited ammunition), and the count starts again.
TEST(FlarePistolAdvertisement, DuringTheCaseEjectionAfterTheFourthShot) {
  for (bool unlimited : {false, true}) {
    SCOPED_TRACE(unlimited);
    FlarePistol g({kFlare, unlimited ? std::vector{SettingsToggle::unlimited_ammo} : std::vector<SettingsToggle>{}});
    const int every = unlimited ? 7 : 4;
    for (int shot = 1; shot <= every; ++shot) {
      if (unlimited) {
        g.d.tap("trigger");
        g.d.wait(0.6);
      } else {
        g.ready();
        g.shoot();
      }
      g.open_for_the_case();
      EXPECT_EQ(g.host_calls("reklama_Home_NoAdmob"), shot == every ? 1 : 0) << "after shot " << shot;
      g.barrel();
    }
    EXPECT_EQ(triggerS::P, 0);
  }
}

// Leaving for the menu with the barrel open and a round going in, and coming
// back: a shut, empty pistol.
TEST(FlarePistolOddOrders, LeavingMidLoadGivesAFreshPistol) {
  FlarePistol g({kFlare});
  g.barrel();
  g.d.button(5);
  g.d.wait(0.2);
  g.w().find_any("_init")->get<main_init>()->btn_menu_back();
  g.d.frames(1);
  g.show_stage();
  g.d.wait(0.6);
  EXPECT_FALSE(barrelS::barOpened);
  EXPECT_FALSE(DragObject::grIn);
  EXPECT_FALSE(DragObject::animRun);
  EXPECT_EQ(g.label(), "0/1");
  g.ready();
  const std::size_t m = g.mark();
  g.shoot();
  EXPECT_EQ(g.shots(m), 1);
}

// ---- the underbarrel grenade launcher -------------------------------------------

struct GrenadeLauncher : GenericStage {
  using GenericStage::GenericStage;
  void barrel() {
    d.button(2);
    d.wait(0.5);
  }
  void load() {
    d.button(5);
    d.wait(0.5);
  }
  void ready() {
    barrel();
    load();
    barrel();
  }
  int copies() { return static_cast<int>(w().find_name_contains(granade_script::kCopyName).size()); }
};

TEST(GrenadeLauncherCycle, OpenLoadCloseFireAndTheNextGrenade) {
  GrenadeLauncher g({kGrenade, {SettingsToggle::vibrate}});
  EXPECT_EQ(g.label(), "0/1");
  EXPECT_EQ(g.copies(), 1) << "a grenade lies ready beside the weapon";
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();

  std::size_t m = g.mark();
  g.ready();
  EXPECT_TRUE(granade_script::granade_loaded);
  EXPECT_FALSE(m203_reload::m203_reloaded);
  EXPECT_EQ(g.label(), "1/1");
  EXPECT_EQ(g.clips(m, "granade_in", "granade(Clone)"), 1);
  EXPECT_EQ(g.sounds(m, "grenade_in"), 1);
  EXPECT_EQ(g.sounds(m, "m203_barrel"), 2) << "open and shut";

  m = g.mark();
  g.shoot();
  g.d.wait(1.2);
  const double t0 = g.time_of(m, "sound", "shot_40mm");
  std::vector<std::string> launches;
  for (const std::string& c : g.since(m, "sound"))
    if (c.rfind("shot_40mm", 0) == 0) launches.push_back(c);
  EXPECT_EQ(launches.size(), 1u) << "the launch heard once, at its level";
  const auto pitch = g.since(m, "sound", "trigger", "pitch");
  EXPECT_NEAR(std::stod(pitch.front()), 0.8, 0.8 * 0.03 + 1e-6) << "low, with the shot's own few per cent";
  EXPECT_NEAR(g.time_of(m, "sound", "grenade_burst_far") - t0, 1.1, 1.5 * kFrame);
  EXPECT_EQ(pitch.back(), "0.7") << "the distant burst";
  EXPECT_EQ(g.since(m, "clip", "MasterParent", "speed"), (std::vector<std::string>{"6", "-3.7"}));
  EXPECT_EQ(g.host_calls("Vibrate"), 1);
  EXPECT_EQ(g.label(), "0/1");
  EXPECT_TRUE(trigger_script_m203::fired);
  EXPECT_FALSE(g.w().find(granade_script::kCopyName)->get<scene::SpriteRenderer>()->enabled()) << "gone from sight";

  // Opening: the case comes out of the barrel and falls, the spent copy goes
  // and a new grenade lies ready.
  m = g.mark();
  g.d.button(2);
  const double opened = g.time_of(m, "clip", "rel_part_back");
  g.d.wait(1.2);
  EXPECT_NEAR(g.time_of(m, "clip", "shell_out") - opened, 0.25, 1.5 * kFrame);
  EXPECT_NEAR(g.time_of(m, "sound", "grenade_case_fall") - opened, 0.85, 1.5 * kFrame);
  EXPECT_EQ(std::count_if(g.d.events().begin() + static_cast<long>(m), g.d.events().end(),
                          [](const scene::Event& e) { return e.kind == "destroyed" && e.object == granade_script::kCopyName; }),
            1) << "the spent copy removes itself";
  EXPECT_EQ(g.copies(), 1);
  EXPECT_TRUE(g.w().find(granade_script::kCopyName)->get<scene::SpriteRenderer>()->enabled()) << "the new grenade";
  EXPECT_FALSE(trigger_script_m203::fired);

  // The new copy loads by button 5 like the first one.
  g.load();
  g.barrel();
  m = g.mark();
  g.shoot();
  EXPECT_EQ(g.shots(m), 1);
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

// A pull clicks once for each reason it cannot fire: already fired, barrel
// open, nothing loaded; with the barrel open it never fires, even loaded.
TEST(GrenadeLauncherRefusals, EachReasonClicksOnce) {
  struct Case {
    const char* state;
    bool open, loaded, fired;
    int clicks;
  } cases[] = {
      {"shut and empty", false, false, false, 1},
      {"open and loaded", true, true, false, 1},
      {"open and empty", true, false, false, 2},
      {"fired, shut", false, false, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    GrenadeLauncher g({kGrenade});
    if (c.fired) {
      g.ready();
      g.shoot();
    }
    if (c.open || c.loaded) g.barrel();
    if (c.loaded) g.load();
    const std::size_t m = g.mark();
    g.shoot();
    EXPECT_EQ(g.shots(m), 0);
    EXPECT_EQ(g.sounds(m, "m203_dry"), c.clicks);
  }
}

// Tapping the grenade twice: the second tap, once the first has put it in
// (0.1 s), is ignored; the barrel ignores the player while the grenade goes
// in; with the barrel shut a tap only clicks.
TEST(GrenadeLauncherRefusals, DoubleTapsAndATapOnAShutBarrel) {
  GrenadeLauncher g({kGrenade});
  std::size_t m = g.mark();
  g.d.tap(granade_script::kCopyName);
  g.d.wait(0.3);
  EXPECT_EQ(g.sounds(m, "m203_dry"), 1);
  EXPECT_FALSE(granade_script::granade_loaded);
  g.barrel();
  m = g.mark();
  g.d.button(5);
  g.d.frames(2);
  g.d.button(2);  // the grenade is going in: ignored
  g.d.wait(0.15);
  g.d.button(5);  // in already: ignored
  g.d.wait(0.5);
  EXPECT_EQ(g.clips(m, "granade_in"), 1);
  EXPECT_EQ(g.sounds(m, "grenade_in"), 1);
  EXPECT_EQ(g.sounds(m, "m203_barrel"), 0);
  EXPECT_TRUE(granade_script::granade_loaded);
  EXPECT_TRUE(m203_reload::m203_reloaded);
}

// The advertisement comes when the barrel is opened after the fourth shot.
TEST(GrenadeLauncherAdvertisement, WhenOpeningAfterTheFourthShot) {
  GrenadeLauncher g({kGrenade});
  for (int shot = 1; shot <= 5; ++shot) {
    g.ready();
    g.shoot();
    g.barrel();
    g.d.wait(1.0);
    EXPECT_EQ(g.host_calls("reklama_Home_NoAdmob"), shot >= 4 ? 1 : 0) << "after shot " << shot;
    g.barrel();
  }
  EXPECT_EQ(trigger_script_m203::P, 1) << "counted again from the advertisement";
}

// ---- both ---------------------------------------------------------------------

// The shot is heard in the chosen surroundings (their reverb and echoes).
TEST(Launchers, TheShotPlaysInTheSurroundingsGroup) {
  constexpr SettingsToggle kForest = SettingsToggle::forest, kCity = SettingsToggle::city;
  struct Case {
    int weapon;
    std::vector<SettingsToggle> toggles;
    const char* group;
  } cases[] = {{kFlare, {SettingsToggle::unlimited_ammo}, "default"}, {kFlare, {SettingsToggle::unlimited_ammo, kForest}, "forest"},
               {kGrenade, {kCity}, "city"}, {kGrenade, {}, "default"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.weapon << " " << c.group);
    GenericStage g({c.weapon, c.toggles});
    if (c.weapon == kGrenade)
      for (int button : {2, 5, 2}) {  // open, load, close
        g.d.button(button);
        g.d.wait(0.5);
      }
    const std::size_t m = g.mark();
    g.shoot();
    g.d.wait(0.3);
    ASSERT_GT(g.shots(m), 0);
    for (std::size_t i = m; i < g.d.events().size(); ++i) {
      const scene::Event& e = g.d.events()[i];
      if (e.kind == "sound" && e.get("clip")->rfind("shot_", 0) == 0) EXPECT_EQ(*e.get("group"), c.group);
    }
  }
}

// Slow motion lowers every launcher sound: the flare pistol's shot and its
// falling case, the grenade's launch (0.8 at full speed) and its distant
// burst (0.7).
TEST(Launchers, SlowMotionLowersTheirPitch) {
  struct Case {
    float slider, speed, pitch;  // the pitch of full-speed sounds: the speed, at least 0.5
  } cases[] = {{16, 0.8f, 0.8f}, {6, 0.3f, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slider);
    {
      GenericStage flare({kFlare, {kUnlimited}, c.slider});
      const std::size_t m = flare.mark();
      flare.shoot();
      flare.d.wait(0.6 / c.speed);  // waits are in real time
      flare.d.button(2);
      flare.d.wait(2.6 / c.speed);
      const auto shot = flare.since(m, "sound", "trigger", "pitch"), fall = flare.since(m, "sound", "Otvarac", "pitch");
      ASSERT_FALSE(shot.empty());
      ASSERT_FALSE(fall.empty());
      EXPECT_NEAR(std::stod(shot.front()), c.pitch, c.pitch * 0.03 + 1e-6);
      EXPECT_EQ(fall.back(), scene::json_number(c.pitch)) << "the case falling";
    }
    GenericStage grenade({kGrenade, {}, c.slider});
    grenade.d.wait(0.6 / c.speed);  // the buttons are bound 0.3 s of game time after the weapon is made
    for (int button : {2, 5, 2}) {
      grenade.d.button(button);
      grenade.d.wait(0.8 / c.speed);
    }
    const std::size_t m = grenade.mark();
    grenade.shoot();
    grenade.d.wait(1.5 / c.speed);
    const auto pitch = grenade.since(m, "sound", "trigger", "pitch");
    ASSERT_EQ(pitch.size(), 2u) << ::testing::PrintToString(grenade.since(m, "sound", "trigger"));  // launch, burst
    EXPECT_NEAR(std::stod(pitch.front()), 0.8 * c.pitch, 0.8 * c.pitch * 0.03 + 1e-6);
    EXPECT_EQ(pitch.back(), scene::json_number(0.7f * c.pitch));
  }
}

}  // namespace
}  // namespace gb::generic_test
