// fire_modes_test.cpp: how the seven generic weapons fire, through their real
// templates: semi-automatic, automatic and the three-position selector, the
// bolt action, the hammer with single and double action, the hold-open after
// the last round and its release, the safety, unlimited ammunition, the shot's
// pitch in slow motion and its sound surroundings, and the advertisement
// after four magazines' worth of shots.
#include <gtest/gtest.h>

#include <cmath>

#include "generic_stage.h"
#include "weapons/shot_take.h"
#include "scene/audio_source.h"
#include "scene/camera.h"

namespace gb::generic_test {
namespace {

// ---- fire modes ------------------------------------------------------------

struct ModeCase {
  int weapon;
  int selector_presses;  // button 3, each after the lever has settled
  bool automatic;        // shots keep coming while the trigger is held
  const char* what;
  const char* model = "";  // an extra model shown at the place `weapon`
};

class FireModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(FireModes, HeldTriggerFiresAsTheModeSays) {
  const ModeCase& c = GetParam();
  GenericStage g({c.weapon}, c.model);
  g.seat_by_button();
  g.rack_by_button();
  for (int i = 0; i < c.selector_presses; ++i) g.safety_off();
  const float rate = g.trigger().fireRate;
  const double held = 0.6;
  std::size_t m = g.mark();
  g.d.hold("trigger", held);
  g.d.wait(0.3);
  const int shots = g.shots(m);
  if (c.automatic) {
    // One shot per trigger tick, a tick at most every fireRate seconds.
    EXPECT_GE(shots, static_cast<int>(held / (rate + 1.0 / 60)));
    EXPECT_LE(shots, static_cast<int>(std::ceil(held / rate)));
  } else if (c.selector_presses == 3) {
    EXPECT_EQ(shots, 0) << "back on safe";
    EXPECT_EQ(g.sounds(m, "dry_click"), 1);
  } else {
    EXPECT_EQ(shots, 1) << "one shot per press";
  }
  EXPECT_EQ(g.sounds(m, "trigger_reset"), 1) << "the release always clicks";
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

INSTANTIATE_TEST_SUITE_P(Generic, FireModes,
                         ::testing::Values(ModeCase{17, 1, false, "M9_22_semi"}, ModeCase{19, 1, false, "M1_Carbine_semi"},
                                           ModeCase{20, 1, false, "Webley_semi"}, ModeCase{23, 1, false, "Springfield_semi"},
                                           ModeCase{18, 0, false, "Crna_Strela_bolt"},
                                           ModeCase{21, 0, true, "ZfG38_full_auto"}, ModeCase{24, 1, false, "MPX_first"},
                                           ModeCase{24, 2, true, "MPX_automatic"}, ModeCase{24, 3, false, "MPX_safe_again"},
                                           // its lever's first fire position is automatic, the last single shots
                                           ModeCase{24, 1, true, "Steppe_47_first", "Weapons/Steppe_47"},
                                           ModeCase{24, 2, false, "Steppe_47_single", "Weapons/Steppe_47"}),
                         [](const auto& i) { return std::string(i.param.what); });

// The fire button held is a finger held on the trigger.
TEST(GenericFireButton, HeldFireButtonFiresLikeTheTrigger) {
  struct Case {
    int weapon;
    bool automatic;
  } cases[] = {{21, true}, {24, false}, {17, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weapon);
    GenericStage g({c.weapon});
    g.ready_to_fire(c.weapon != 21);
    std::size_t m = g.mark();
    g.d.hold_button(1, 0.6);
    g.d.wait(0.3);
    if (c.automatic)
      EXPECT_GE(g.shots(m), 5);
    else
      EXPECT_EQ(g.shots(m), 1);
    EXPECT_EQ(g.sounds(m, "trigger_reset"), 1) << "the button's release reaches the trigger";
  }
}

// The MPX's lever by button walks safe -> first -> automatic -> safe with its clips.
TEST(GenericSelector, ThreePositionLeverByButton) {
  GenericStage g({24});
  EXPECT_TRUE(swipeHoriz::locked);
  struct Step {
    const char* clip;
    bool locked, first, automatic;
  } steps[] = {{"locked_auto", false, true, false}, {"semi_auto", false, false, true}, {"fullauto_locked", true, false, false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.clip);
    std::size_t m = g.mark();
    g.safety_off();
    EXPECT_EQ(g.clips(m, s.clip, "lock"), 1);
    EXPECT_EQ(g.sounds(m, "selector") + g.sounds(m, "safety_click"), 1);
    EXPECT_EQ(swipeHoriz::locked, s.locked);
    EXPECT_EQ(swipeHoriz::auto_, s.first);
    EXPECT_EQ(swipeHoriz::fAutob, s.automatic);
  }
}

// ---- bolt action -------------------------------------------------------------

TEST(GenericBoltAction, TheBoltIsWorkedAfterEveryShot) {
  GenericStage g({18});
  g.seat_by_button();
  g.rack_by_button();
  std::size_t m = g.mark();
  g.shoot();
  EXPECT_EQ(g.shots(m), 1);
  EXPECT_FALSE(gizmo::OnceReloaded) << "the shot leaves the fired case in the chamber";
  EXPECT_TRUE(mguntrigger::pucao);
  EXPECT_EQ(g.bursts(m, "Caure"), 0) << "no case ejected by the shot";
  EXPECT_EQ(g.bursts(m, "SmokeC"), 0) << "no breech smoke from the shot";
  EXPECT_EQ(g.clips(m, "rel_panel"), 0) << "no slide cycle";

  m = g.mark();
  g.shoot();
  EXPECT_EQ(g.shots(m), 0);
  EXPECT_EQ(g.sounds(m, "dry_click"), 1);

  // Opening by button: the case leaves 0.19 s after the press, with breech
  // smoke, and lands 0.85 s later.
  m = g.mark();
  const double pressed = g.now();
  g.d.button(2);
  g.d.wait(1.3);
  auto cases = g.since(m, "particles", "Caure", "count");
  ASSERT_EQ(cases.size(), 1u);
  EXPECT_EQ(g.bursts(m, "SmokeC"), 1);
  double ejected = -1;
  for (std::size_t i = m; i < g.d.events().size(); ++i)
    if (g.d.events()[i].kind == "particles" && g.d.events()[i].object == "Caure") ejected = g.d.events()[i].time;
  EXPECT_GE(ejected - pressed, 0.19);
  EXPECT_LE(ejected - pressed, 0.19 + 3.0 / 60) << "waits end on the first frame past them";
  EXPECT_NEAR(g.time_of(m, "sound", "case_land_heavy") - ejected, 0.85, 0.02);
  EXPECT_FALSE(mguntrigger::pucao);
  EXPECT_EQ(g.clips(m, "ruckaGore", "rel_button"), 2) << "the handle lifted and turned down";
  EXPECT_TRUE(gizmo::OnceReloaded);
  m = g.mark();
  g.shoot();
  EXPECT_EQ(g.shots(m), 1);
  EXPECT_EQ(g.label(), "3/5");
}

// ---- hammer ----------------------------------------------------------------------

TEST(GenericHammer, DoubleAndSingleActionOfTheM9_22) {
  GenericStage g({17});
  EXPECT_FALSE(orozS::cocked);
  g.ready_to_fire(true);
  EXPECT_TRUE(orozS::cocked) << "racking the slide cocks the hammer";

  // Single action: the cocked hammer falls at once and the slide cocks it again.
  std::size_t m = g.mark();
  const double t0 = g.now();
  g.shoot();
  EXPECT_NEAR(g.time_of(m, "sound", "shot_") - t0, 1.0 / 60, 0.02);
  EXPECT_EQ(g.clips(m, "triggerOdPolaDoKraja", "trigger"), 1);
  EXPECT_EQ(g.states(m, "Oroz"), (std::vector<std::string>{"orozFwd", "orozBack"}));
  EXPECT_TRUE(orozS::cocked);

  // Lowered by hand, the hammer is cocked and let fall by the trigger pull:
  // the shot comes 0.15 s after the press.
  m = g.mark();
  g.d.tap("Oroz");
  g.d.wait(0.3);
  EXPECT_FALSE(orozS::cocked);
  EXPECT_EQ(g.states(m, "Oroz"), (std::vector<std::string>{"orozFwdSlow"}));
  EXPECT_EQ(g.clips(m, "triggerOdPola", "trigger"), 1);
  m = g.mark();
  const double t1 = g.now();
  g.shoot();
  EXPECT_EQ(g.shots(m), 1);
  EXPECT_NEAR(g.time_of(m, "sound", "shot_") - t1, 0.15 + 1.0 / 60, 0.025);
  EXPECT_EQ(g.clips(m, "trigger_back", "trigger"), 1);
  std::vector<std::string> st = g.states(m, "Oroz");
  ASSERT_GE(st.size(), 2u);
  EXPECT_EQ(st[0], "orozBackSlow");
  EXPECT_EQ(st[1], "orozFwd");

  // Cocked by hand: the trigger moves to its half position.
  g.d.tap("Oroz");
  g.d.wait(0.3);
  g.d.tap("Oroz");
  m = g.mark();
  g.d.wait(0.1);
  EXPECT_TRUE(orozS::cocked);
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

TEST(GenericHammer, SingleActionWebleyNeedsTheHammerCocked) {
  GenericStage g({20});
  g.ready_to_fire(true);
  g.d.tap("Oroz");  // let the hammer down
  g.d.wait(0.3);
  ASSERT_FALSE(orozS::cocked);
  std::size_t m = g.mark();
  g.shoot();
  EXPECT_EQ(g.shots(m), 0) << "single action: a pull with the hammer down fires nothing";
  EXPECT_EQ(g.sounds(m, "dry_click"), 0);
  EXPECT_EQ(g.clips(m, "triggerOdPolaDoKraja", "trigger"), 1);
  EXPECT_EQ(g.clips(m, "trigger_idle_half", "trigger"), 1) << "the rest clip of a charged hammer weapon";
  m = g.mark();
  g.d.tap("Oroz");
  g.d.wait(0.3);
  EXPECT_TRUE(orozS::cocked);
  EXPECT_EQ(g.clips(m, "triggerDoPola", "trigger"), 1);
  EXPECT_EQ(g.sounds(m, "hammer_cock"), 1);
  m = g.mark();
  g.shoot();
  EXPECT_EQ(g.shots(m), 1);
}

// ---- hold-open ----------------------------------------------------------------------

class HoldOpen : public ::testing::TestWithParam<WeaponCase> {};

TEST_P(HoldOpen, LastRoundHoldsTheActionOpenUntilReleased) {
  const WeaponCase& wc = GetParam();
  GenericStage g({wc.index}, wc.model);
  g.ready_to_fire(wc.safety);
  const bool slide_release = g.trigger().slideRelease;
  std::size_t m = g.mark();
  while (bulletsNo::Bullets > 0) g.shoot();
  EXPECT_TRUE(mguntrigger::zadnjiMetak);
  EXPECT_FLOAT_EQ(g.obj("rel_button").local_position().x, g.action().XlockMax + 0.1f) << "held at BoltPos";
  EXPECT_FLOAT_EQ(mguntrigger::BoltPos.x, g.action().XlockMax + 0.1f);
  EXPECT_FALSE(gizmo::OnceReloaded);
  if (slide_release) {
    EXPECT_EQ(g.clips(m, "slideUp", "slideRel"), 1);
    EXPECT_EQ(g.sounds(m, "slide_catch"), 1);
  }
  const bool cocked = orozS::cocked;
  m = g.mark();
  g.shoot();
  EXPECT_EQ(g.shots(m), 0);
  EXPECT_EQ(g.sounds(m, "dry_click"), 1);
  if (wc.hammer) {
    EXPECT_TRUE(cocked);
    EXPECT_TRUE(orozS::cocked) << "held open: the hammer stays up";
    EXPECT_TRUE(g.states(m, "Oroz").empty());
    EXPECT_EQ(g.clips(m, "trigger_lil_back", "trigger"), 1);
  }

  // The empty magazine out, a full one in, then the action let go: it
  // chambers and is ready.
  g.mag_button();
  if (g.magazine().releaseBolt) {
    EXPECT_FALSE(mguntrigger::zadnjiMetak) << "dropping this magazine releases the slide";
    mguntrigger::zadnjiMetak = true;  // held open again, to see the seating release it too
  }
  m = g.mark();
  g.seat_by_button();
  if (g.magazine().releaseBolt) {
    EXPECT_FALSE(mguntrigger::zadnjiMetak) << "this magazine releases the slide";
    EXPECT_FLOAT_EQ(g.obj("rel_button").local_position().x, 0);
    g.rack_by_button();
  } else {
    EXPECT_TRUE(mguntrigger::zadnjiMetak);
    g.rack_by_button();
    if (slide_release) EXPECT_EQ(g.clips(m, "slideDown", "slideRel"), 1);
  }
  EXPECT_FALSE(mguntrigger::zadnjiMetak);
  EXPECT_FLOAT_EQ(g.obj("rel_button").local_position().x, 0);
  EXPECT_TRUE(gizmo::OnceReloaded);
  m = g.mark();
  g.shoot();
  EXPECT_EQ(g.shots(m), 1);
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

std::vector<WeaponCase> hold_open_weapons() {
  std::vector<WeaponCase> v;
  for (const WeaponCase& w : seven())
    if (!w.sniper && w.index != 21) v.push_back(w);
  return v;
}
INSTANTIATE_TEST_SUITE_P(Generic, HoldOpen, ::testing::ValuesIn(hold_open_weapons()),
                         [](const auto& i) { return std::string(i.param.root); });
INSTANTIATE_TEST_SUITE_P(GenericModels, HoldOpen, ::testing::ValuesIn(extra_models()),
                         [](const auto& i) { return std::string(i.param.root); });

// ---- safety ------------------------------------------------------------------------------

class Safety : public ::testing::TestWithParam<WeaponCase> {};

TEST_P(Safety, OnStopsTheShotAndTheLeverWorksByButtonAndSwipe) {
  const WeaponCase& wc = GetParam();
  GenericStage g({wc.index}, wc.model);
  g.seat_by_button();
  g.rack_by_button();
  EXPECT_TRUE(swipeHoriz::locked) << "a lever starts on safe";
  std::size_t m = g.mark();
  g.shoot();
  EXPECT_EQ(g.shots(m), 0);
  EXPECT_EQ(g.sounds(m, "dry_click"), 1);
  if (wc.hammer) EXPECT_EQ(g.states(m, "Oroz"), (std::vector<std::string>{"orozFwd"})) << "the hammer falls on a failed pull";
  // A single-action hammer that fell must be cocked again by hand.
  auto cock_if_down = [&] {
    if (wc.hammer && !orozS::cocked && !g.trigger().doubleAction) {
      g.d.tap("Oroz");
      g.d.wait(0.3);
    }
  };

  m = g.mark();
  g.safety_off();
  cock_if_down();
  EXPECT_FALSE(swipeHoriz::locked);
  EXPECT_EQ(g.clips(m, "locked_auto", "lock"), 1);
  EXPECT_EQ(g.sounds(m, "safety_click"), 1);
  m = g.mark();
  g.shoot();
  EXPECT_EQ(g.shots(m), 1);

  // Swipes: in the normal view a right swipe puts the safety on, a left one
  // takes it off (up and down as right and left); the three-position lever
  // goes to safe upwards and off safe downwards.
  const bool three = g.obj("lock").get<swipeHoriz>()->threeStates;
  g.d.swipe("lock", three ? platform::Swipe::up : platform::Swipe::right);
  g.d.wait(0.15);
  EXPECT_TRUE(swipeHoriz::locked);
  m = g.mark();
  g.shoot();
  EXPECT_EQ(g.shots(m), 0);
  g.d.swipe("lock", three ? platform::Swipe::down : platform::Swipe::left);
  g.d.wait(0.15);
  EXPECT_FALSE(swipeHoriz::locked);
  cock_if_down();
  m = g.mark();
  g.shoot();
  EXPECT_EQ(g.shots(m), 1);
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

// In the mirrored view the picture is flipped on screen and the lever's
// directions turn with it: the swipe that takes the safety off still goes
// towards the muzzle, which is now on the right of the screen. (The driver's
// directions are the world's: "left" is towards the muzzle in both views,
// and on a mirrored screen it is a finger moving right.)
TEST(GenericSafetyMirrored, TheSwipeFollowsThePicture) {
  struct Case {
    bool mirrored;
  } cases[] = {{false}, {true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mirrored);
    GenericStage g({19, c.mirrored ? std::vector{SettingsToggle::mirror} : std::vector<SettingsToggle>{}});
    EXPECT_EQ(g.obj("lock").get<swipeHoriz>()->invert, !c.mirrored);
    const float before = g.w().main_camera()->world_to_screen(g.obj("lock").position()).x;
    const float after = g.w().main_camera()->world_to_screen(g.obj("lock").position() + scene::Vec3{-1, 0, 0}).x;
    EXPECT_EQ(after > before, c.mirrored) << "towards the muzzle is screen-right when mirrored";
    g.d.swipe("lock", platform::Swipe::right);
    g.d.wait(0.15);
    EXPECT_TRUE(swipeHoriz::locked) << "away from the muzzle: refused on safe";
    g.d.swipe("lock", platform::Swipe::left);
    g.d.wait(0.15);
    EXPECT_FALSE(swipeHoriz::locked);
  }
}

std::vector<WeaponCase> with_safety(const std::vector<WeaponCase>& from) {
  std::vector<WeaponCase> v;
  for (const WeaponCase& w : from)
    if (w.safety) v.push_back(w);
  return v;
}
INSTANTIATE_TEST_SUITE_P(Generic, Safety, ::testing::ValuesIn(with_safety(seven())),
                         [](const auto& i) { return std::string(i.param.root); });
INSTANTIATE_TEST_SUITE_P(GenericModels, Safety, ::testing::ValuesIn(with_safety(extra_models())),
                         [](const auto& i) { return std::string(i.param.root); });

// ---- unlimited ammunition -------------------------------------------------------------------

class Unlimited : public ::testing::TestWithParam<WeaponCase> {};

TEST_P(Unlimited, TheCountNeverFalls) {
  const WeaponCase& wc = GetParam();
  GenericStage g({wc.index, {SettingsToggle::unlimited_ammo}}, wc.model);
  // The magazine gives a round when it wakes and the counter empties the
  // count when it starts; the counter starts later, so the stage opens empty.
  EXPECT_EQ(g.label(), "0/" + std::to_string(wc.capacity));
  g.ready_to_fire(wc.safety);
  const int before = bulletsNo::Bullets;
  const std::string label = g.label();
  std::size_t m = g.mark();
  const int n = wc.capacity + 3 > 12 ? 12 : wc.capacity + 3;
  for (int i = 0; i < n; ++i) {
    if (wc.sniper && i > 0) g.rack_by_button();
    g.shoot();
  }
  EXPECT_EQ(g.shots(m), n) << "more shots than one magazine holds";
  EXPECT_EQ(bulletsNo::Bullets, before);
  EXPECT_EQ(g.label(), label);
  EXPECT_FALSE(mguntrigger::zadnjiMetak);
  // Dropped from an uncharged weapon the magazine still leaves a round.
  gizmo::OnceReloaded = false;
  g.mag_button();
  EXPECT_EQ(bulletsNo::Bullets, 1);
}

INSTANTIATE_TEST_SUITE_P(Generic, Unlimited, ::testing::ValuesIn(seven()),
                         [](const auto& i) { return std::string(i.param.root); });
INSTANTIATE_TEST_SUITE_P(GenericModels, Unlimited, ::testing::ValuesIn(extra_models()),
                         [](const auto& i) { return std::string(i.param.root); });

// ---- pitch and surroundings -----------------------------------------------------------------

struct PitchCase {
  float slider;
  float pitch;
};
class SlowMotion : public ::testing::TestWithParam<PitchCase> {};

TEST_P(SlowMotion, ShotsFollowTheGameSpeed) {
  GenericStage g({17, {}, GetParam().slider});
  g.ready_to_fire(true);
  std::size_t m = g.mark();
  g.shoot();
  g.d.wait(0.5);
  auto pitches = g.since(m, "sound", "trigger", "pitch");
  auto clips = g.since(m, "sound", "trigger");
  ASSERT_FALSE(clips.empty());
  // The shot's own few per cent ride on the game speed's pitch; the trigger's
  // source keeps them for what it plays after the shot.
  const float spread = GetParam().pitch * weapons::kShotPitchSpread + 1e-4f;
  for (std::size_t i = 0; i < clips.size(); ++i) {
    SCOPED_TRACE(clips[i]);
    EXPECT_NEAR(std::stof(pitches[i]), GetParam().pitch, spread);
  }
  for (scene::AudioSource* a : g.w().audio_sources().items())
    EXPECT_NEAR(a->pitch(), GetParam().pitch, a->object().name() == "trigger" ? spread : 1e-4f) << a->object().name();
}

INSTANTIATE_TEST_SUITE_P(Generic, SlowMotion, ::testing::Values(PitchCase{6, 0.5f}, PitchCase{16, 0.8f}, PitchCase{100, 1.0f}),
                         [](const auto& i) { return "slider_" + std::to_string(static_cast<int>(i.param.slider)); });

TEST(GenericSurroundings, TheShotGoesThroughTheChosenGroup) {
  struct Case {
    std::vector<SettingsToggle> toggles;
    const char* group;
  } cases[] = {{{}, "default"},
               {{SettingsToggle::forest}, "forest"},
               {{SettingsToggle::city}, "city"},
               {{SettingsToggle::forest, SettingsToggle::city}, "forest"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    GenericStage g({24, c.toggles});
    g.ready_to_fire(true);
    std::size_t m = g.mark();
    g.shoot();
    auto groups = g.since(m, "sound", "trigger", "group");
    auto clips = g.since(m, "sound", "trigger");
    ASSERT_FALSE(clips.empty());
    EXPECT_EQ(clips[0].rfind("shot_9mm_carbine", 0), 0u);
    EXPECT_EQ(groups[0], c.group);
  }
}

// ---- advertisement ------------------------------------------------------------------------------

class Advertisement : public ::testing::TestWithParam<WeaponCase> {};

TEST_P(Advertisement, AskedAtTheDropAfterFourMagazinesOfShots) {
  const WeaponCase& wc = GetParam();
  GenericStage g({wc.index, {SettingsToggle::unlimited_ammo}});
  g.ready_to_fire(wc.safety);
  const int four = 4 * wc.capacity;
  auto fire = [&](int n) {
    for (int i = 0; i < n; ++i) g.shoot();
  };
  fire(four - 1);
  g.mag_button();
  EXPECT_EQ(g.host_calls("reklama_Home_NoAdmob"), 0) << "one shot short";
  EXPECT_EQ(mguntrigger::P, four - 1);
  g.seat_by_button();
  fire(1);
  g.mag_button();
  EXPECT_EQ(g.host_calls("reklama_Home_NoAdmob"), 1);
  EXPECT_EQ(mguntrigger::P, 0) << "the tally starts again";
  g.seat_by_button();
  fire(3);
  g.mag_button();
  EXPECT_EQ(g.host_calls("reklama_Home_NoAdmob"), 1);
}

INSTANTIATE_TEST_SUITE_P(Generic, Advertisement, ::testing::Values(seven()[0], seven()[3], seven()[6]),
                         [](const auto& i) { return std::string(i.param.root); });

}  // namespace
}  // namespace gb::generic_test
