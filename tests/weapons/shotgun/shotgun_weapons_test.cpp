// shotgun_weapons_test.cpp: weapon 0 (the pump) and the lever-action model
// played through their real templates on the gun stage: loading the tube by
// drag and by button, five plus one, every way of working the action, one
// shot per stroke with the trigger held, an empty gun worked, the tang
// safety, the lever model's hammer, unlimited ammunition, the advertisement
// pacing and the host calls of each shot, slow motion, and the odd orders a
// player tries (buttons while firing, leaving mid-load, a spammed button).
#include <gtest/gtest.h>

#include "shell/host_methods.h"
#include "shotgun_stage.h"
#include "weapons/shot_take.h"

namespace gb::shotgun_test {
namespace {

std::string count_label(int n) { return std::to_string(n) + "/" + std::to_string(kTube); }

TEST(ShotgunWeapons, TubeTakesFiveAndASixthOnlyOverAChamberedShell) {
  for (bool by_drag : {false, true}) {
    SCOPED_TRACE(by_drag ? "drag" : "button");
    ShotgunStage g(pump());
    EXPECT_EQ(g.label(), count_label(0));
    auto load = [&] { by_drag ? g.load_by_drag() : g.load_by_button(); };
    std::size_t m = g.mark();
    for (int i = 1; i <= kTube; ++i) {
      load();
      EXPECT_EQ(g.label(), count_label(i));
    }
    EXPECT_EQ(g.sounds(m, "shell_in"), kTube);
    EXPECT_EQ(g.clips(m, by_drag ? "GranUlazi" : "GranUlazi2", "Shell"), kTube);
    m = g.mark();
    load();
    EXPECT_EQ(g.label(), count_label(kTube)) << "full: refused";
    const int refusal = by_drag ? 2 : 1;  // a shell let go is refused with a double knock
    EXPECT_EQ(g.sounds(m, "shell_refused"), refusal);
    EXPECT_EQ(g.clips(m, "GranSpawn", "Shell"), 1) << "the shell goes back to its place";
    g.pump_by_button();
    ASSERT_TRUE(gizmoShotgun::OnceReloaded);
    EXPECT_EQ(g.label(), count_label(kTube)) << "chambering takes nothing off the count";
    load();
    EXPECT_EQ(g.label(), count_label(kTube + 1)) << "a shell chambered: one more fits";
    m = g.mark();
    load();
    EXPECT_EQ(bulletsNo::Bullets, kTube + 1);
    EXPECT_EQ(g.sounds(m, "shell_refused"), refusal);
    EXPECT_TRUE(g.errors().empty()) << g.errors().front();
  }
}

TEST(ShotgunWeapons, NoLoadingWhileTheActionIsOpenOrAShellIsGoingIn) {
  ShotgunStage g(pump());
  g.open_by_drag();
  ASSERT_FALSE(gizmoShotgun::desno);
  std::size_t m = g.mark();
  g.load_by_button();
  g.load_by_drag();
  EXPECT_EQ(bulletsNo::Bullets, 0);
  EXPECT_EQ(g.sounds(m, "shell_refused"), 3) << "once by the button, twice for the shell let go";
  g.close_by_drag();
  // Let go away from the port, the shell goes back to its place.
  m = g.mark();
  g.d.drag("Shell", -1.5f, 0.5f);
  g.d.release();
  g.d.wait(0.5);
  EXPECT_EQ(bulletsNo::Bullets, 0);
  EXPECT_EQ(g.sounds(m, "shell_refused"), 2);
  EXPECT_EQ(g.clips(m, "GranSpawn", "Shell"), 1);
  // Button 5 pressed again while the first shell is still on its way in.
  m = g.mark();
  g.d.button(5);
  g.d.wait(0.3);
  g.d.button(5);
  g.d.wait(1.0);
  EXPECT_EQ(bulletsNo::Bullets, 1);
  EXPECT_EQ(g.sounds(m, "shell_refused"), 1);
}

// Five plus one, each shot after its own stroke of the pump, the trigger
// held: one shot per stroke, the count on the label, a hull per shot.
TEST(ShotgunWeapons, FivePlusOneOneShotPerStrokeWithTheTriggerHeld) {
  ShotgunStage g(pump({kVibration}));
  g.load(kTube);
  g.pump_by_button();
  g.load(1);
  ASSERT_EQ(g.label(), count_label(6));
  std::size_t m = g.mark();
  for (int shot = 1; shot <= 6; ++shot) {
    SCOPED_TRACE(shot);
    std::size_t s = g.mark();
    g.fire(0.6);  // five tries of the trigger
    EXPECT_EQ(g.shots(s), 1);
    EXPECT_EQ(g.label(), count_label(6 - shot));
    g.pump_by_button();
    g.d.wait(0.8);
  }
  EXPECT_EQ(g.shots(m), 6);
  EXPECT_EQ(g.sounds(m, "shot_12ga_"), 6) << "the 12-gauge shot";
  EXPECT_EQ(g.clips(m, "Chainsaw_recoil", "MasterParent"), 6);
  EXPECT_EQ(g.plays(m, "eff_pucaj"), 6);
  EXPECT_EQ(g.bursts(m, "Caure"), 6) << "each stroke after a shot throws its hull";
  EXPECT_EQ(g.sounds(m, "hull_land"), 6);
  EXPECT_EQ(g.bursts(m, "Meci"), 0) << "no live shell was thrown out";
  EXPECT_EQ(g.plays(m, "smoke"), 1) << "the barrel smokes after the last of six";
  EXPECT_EQ(g.host_calls(host::kVibrate), 6);
  // Empty: a pull clicks, a stroke brings nothing up.
  m = g.mark();
  g.fire(0.3);
  EXPECT_EQ(g.shots(m), 0);
  EXPECT_GE(g.sounds(m, "dry_click"), 2) << "empty chamber and no shells";
  EXPECT_FALSE(gizmoShotgun::OnceReloaded);
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

// Every way of working the pump chambers the next shell and throws out the
// hull of the last shot; working it over a live shell throws that out.
TEST(ShotgunWeapons, EveryWayOfWorkingThePump) {
  struct Way {
    const char* what;
    void (ShotgunStage::*work)();
  } ways[] = {{"button", &ShotgunStage::pump_by_button}, {"drag", &ShotgunStage::pump_by_drag},
              {"shake", &ShotgunStage::pump_by_shake}};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    ShotgunStage g(pump());
    g.load(3);
    std::size_t m = g.mark();
    (g.*way.work)();
    EXPECT_TRUE(gizmoShotgun::OnceReloaded);
    EXPECT_TRUE(gizmoShotgun::desno) << "closed again";
    EXPECT_EQ(g.sounds(m, "pump_back"), 1);
    EXPECT_EQ(g.sounds(m, "pump_fwd"), 1);
    g.fire(0.2);
    ASSERT_EQ(g.shots(m), 1);
    m = g.mark();
    (g.*way.work)();
    g.d.wait(0.8);
    EXPECT_EQ(g.bursts(m, "Caure"), 1) << "the hull";
    EXPECT_EQ(g.sounds(m, "hull_land"), 1);
    EXPECT_TRUE(gizmoShotgun::OnceReloaded);
    // Working it again over the live shell throws that out of the count.
    m = g.mark();
    (g.*way.work)();
    g.d.wait(0.8);
    EXPECT_EQ(g.bursts(m, "Meci"), 1);
    EXPECT_EQ(g.sounds(m, "shell_drop"), 1);
    EXPECT_EQ(g.label(), count_label(1));
    EXPECT_TRUE(g.errors().empty()) << g.errors().front();
  }
}

TEST(ShotgunWeapons, AnEmptyPumpWorkedBringsNothingUp) {
  ShotgunStage g(pump());
  std::size_t m = g.mark();
  g.pump_by_button();
  g.pump_by_drag();
  g.d.wait(0.8);
  EXPECT_FALSE(gizmoShotgun::OnceReloaded);
  EXPECT_FALSE(gizmoShotgun::reloaded);
  EXPECT_EQ(g.bursts(m, "Meci") + g.bursts(m, "Caure"), 0);
  g.fire(0.2);
  EXPECT_EQ(g.shots(m), 0);
  EXPECT_EQ(g.label(), count_label(0));
}

TEST(ShotgunWeapons, TheTangSafetyBySwipe) {
  ShotgunStage g(pump());
  g.load(2);
  g.pump_by_button();
  ASSERT_FALSE(swipeLockShotgun::locked) << "it starts at fire";
  std::size_t m = g.mark();
  g.d.swipe("lock", platform::Swipe::right);  // back: safe
  g.d.wait(0.2);
  EXPECT_TRUE(swipeLockShotgun::locked);
  EXPECT_EQ(g.sounds(m, "tang_safety"), 1);
  g.fire(0.2);
  EXPECT_EQ(g.shots(m), 0);
  EXPECT_EQ(g.sounds(m, "dry_click"), 1);
  g.d.swipe("lock", platform::Swipe::right);
  g.d.wait(0.2);
  EXPECT_EQ(g.sounds(m, "tang_stop"), 1) << "already on safe";
  g.d.swipe("lock", platform::Swipe::left);  // forward: fire
  g.d.wait(0.2);
  EXPECT_FALSE(swipeLockShotgun::locked);
  g.fire(0.2);
  EXPECT_EQ(g.shots(m), 1);
}

TEST(ShotgunWeapons, TheLeverModelsCycle) {
  ShotgunStage g(lever());
  ASSERT_TRUE(g.is_lever());
  std::size_t m = g.mark();
  g.load_by_button();
  g.load_by_drag();
  EXPECT_EQ(g.label(), count_label(2));
  EXPECT_EQ(g.states(m, "LoadingGate1"), (std::vector<std::string>{"gateOpen", "gateClosed", "gateOpen", "gateClosed"}))
      << "the gate swings in with each shell";
  m = g.mark();
  g.lever_by_swipe();
  EXPECT_TRUE(gizmoShotgun::OnceReloaded);
  EXPECT_EQ(g.since(m, "clip", "rel_button"), (std::vector<std::string>{"rel_part_back2", "rel_part_fwd2"}));
  EXPECT_EQ(g.states(m, "Repertir").at(0), "repetirDesno") << "the carrier lifts as it closes";
  EXPECT_EQ(g.sounds(m, "lever_open"), 1);
  EXPECT_EQ(g.sounds(m, "lever_close"), 1);
  // The hammer is down: a pull clicks; half cock holds; full cock fires.
  m = g.mark();
  g.fire(0.2);
  EXPECT_EQ(g.shots(m), 0);
  g.d.button(3);
  g.d.wait(0.1);
  g.fire(0.2);
  EXPECT_EQ(g.shots(m), 0) << "half cock";
  g.d.button(3);
  g.d.wait(0.1);
  ASSERT_TRUE(orozShotgun::cocked);
  g.fire(0.6);
  EXPECT_EQ(g.shots(m), 1) << "one shot a pull";
  EXPECT_FALSE(orozShotgun::cocked) << "the hammer fell";
  EXPECT_EQ(g.clips(m, "recoil", "MasterParent"), 1);
  EXPECT_EQ(g.label(), count_label(1));
  // The next: the lever by button, the hammer cocked again, fired.
  m = g.mark();
  g.pump_by_button();
  g.d.wait(0.8);
  EXPECT_EQ(g.bursts(m, "Caure"), 1);
  g.cock();
  g.fire(0.2);
  EXPECT_EQ(g.shots(m), 1);
  EXPECT_EQ(g.label(), count_label(0));
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

TEST(ShotgunWeapons, UnlimitedAmmunitionNeverEmptiesButStillNeedsTheAction) {
  for (bool lever_model : {false, true}) {
    SCOPED_TRACE(lever_model ? "lever" : "pump");
    ShotgunStage g(lever_model ? lever({kUnlimited}) : pump({kUnlimited}));
    EXPECT_EQ(g.label(), count_label(1)) << "an empty tube starts with a shell";
    std::size_t m = g.mark();
    for (int i = 0; i < 4; ++i) {
      g.pump_by_button();
      if (lever_model) g.cock();
      g.fire(0.4);
      g.fire(0.2);  // a second pull without working the action
    }
    EXPECT_EQ(g.shots(m), 4);
    EXPECT_EQ(g.label(), count_label(1));
  }
}

// Fifteen shots (three tubes) and the next stroke asks for an advertisement;
// a failing host call loses neither that stroke nor a shot.
TEST(ShotgunWeapons, AdvertisementAfterThreeTubesAndAFailingHostLosesNothing) {
  ShotgunStage g(pump({kVibration}));
  g.d.host_fail(host::kVibrate);
  int fired = 0;
  while (fired < 15) {
    g.load(5);
    for (int i = 0; i < 5; ++i) {
      g.pump_by_button();
      g.fire(0.2);
      ++fired;
    }
  }
  EXPECT_EQ(shotguntrigger::P, 15);
  EXPECT_EQ(g.host_calls(host::kMagazineAdvert), 0);
  g.load(1);
  g.pump_by_button();
  EXPECT_EQ(g.host_calls(host::kMagazineAdvert), 1);
  EXPECT_EQ(shotguntrigger::P, 0);
  EXPECT_TRUE(gizmoShotgun::OnceReloaded) << "the stroke went on";
  std::size_t m = g.mark();
  g.fire(0.2);
  EXPECT_EQ(g.shots(m), 1);
  EXPECT_EQ(g.host_calls(host::kVibrate), 16) << "asked at every shot, failing every time";
}

TEST(ShotgunWeapons, SlowMotionLowersEverySound) {
  for (float slider : {20.0f, 10.0f}) {
    SCOPED_TRACE(slider);
    StageOptions o = pump({SettingsToggle::slow_motion});  // slow motion on
    o.slider = slider;
    ShotgunStage g(o);
    const float speed = g.w().time().time_scale;
    g.load(1);
    std::size_t m = g.mark();
    g.pump_by_button();
    g.fire(0.3);
    const float factor = std::max(speed, 0.5f);
    ASSERT_EQ(g.shots(m), 1);
    const float shot = std::stof(g.since(m, "sound", "trigger", "pitch").at(0));
    EXPECT_NEAR(shot, 1.3f * factor, 1.3f * factor * weapons::kShotPitchSpread + 1e-3f) << "the Chainwas 500's shot, higher";
    for (const std::string& p : g.since(m, "sound", "rel_button", "pitch")) EXPECT_NEAR(std::stof(p), factor, 1e-3);
  }
}

TEST(ShotgunWeapons, TheShotIsHeardInTheChosenSurroundings) {
  struct Case {
    std::vector<SettingsToggle> toggles;
    const char* group;
  } cases[] = {{{}, "default"}, {{SettingsToggle::forest}, "forest"}, {{SettingsToggle::city}, "city"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    ShotgunStage g(pump(c.toggles));
    g.load(1);
    g.pump_by_button();
    std::size_t m = g.mark();
    g.fire(0.2);
    EXPECT_EQ(g.since(m, "sound", "trigger", "group").at(0), c.group);
  }
}

// Odd orders: the fire button held through a stroke, the stage left while
// a shell is on its way in and the action open, a spammed pump button.
TEST(ShotgunWeapons, OddOrders) {
  ShotgunStage g(pump());
  g.load(3);
  g.pump_by_button();
  std::size_t m = g.mark();
  g.d.hold_button(1, 1.5);  // a stroke by shake while the trigger is held
  EXPECT_EQ(g.shots(m), 1);
  g.pump_by_shake();
  g.fire(0.3);
  EXPECT_EQ(g.shots(m), 2);

  // Spamming button 2: every tap is a full stroke, each throwing a shell out.
  m = g.mark();
  for (int i = 0; i < 3; ++i) {
    g.d.button(2);
    g.d.frames(2);
  }
  g.d.wait(1.0);
  EXPECT_EQ(g.sounds(m, "pump_back"), 3);
  EXPECT_EQ(bulletsNo::Bullets, 0);

  // Back to the menu with a shell going in and the fore-end held open, and
  // again with the trigger held.
  g.load(1);
  g.d.button(5);
  g.d.drag(gizmoShotgun::kObjectName, 1.3f * g.travel(), 0);
  g.d.back();
  g.d.release();
  g.d.wait(0.5);
  g.show_stage();
  g.d.wait(0.6);
  EXPECT_EQ(g.label(), count_label(0)) << "a new weapon";
  EXPECT_FALSE(gizmoShotgun::prstDole || DragObject::prstDole || swipeLockShotgun::prstDole);
  g.load(1);
  g.pump_by_button();
  g.d.press("trigger");
  g.d.back();
  g.d.release();
  g.d.wait(0.5);
  g.show_stage();
  g.d.wait(0.6);
  g.load(1);
  g.pump_by_button();
  m = g.mark();
  g.fire(0.2);
  EXPECT_EQ(g.shots(m), 1) << "nothing left over blocks the trigger";
  EXPECT_EQ(g.clips(m, "trigger_back", "trigger"), 2) << "the pull and the shot move the trigger";
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

}  // namespace
}  // namespace gb::shotgun_test
