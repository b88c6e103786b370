// revolver_scripts_test.cpp: the revolver's scripts on a small fixture
// revolver: double- and single-action pulls, the hammer, the three latch
// variants, loading by button and by drag with their limits, the moon clip,
// the ejector and its timed drops, the spins, closing by a tap on the
// cylinder, unlimited ammunition, the advertisement pacing and the ejector
// hint, on six- and five-chamber cylinders.
#include <gtest/gtest.h>

#include "revolver_fixture.h"
#include "shell/host_methods.h"
#include "stage/main_init.h"
#include "weapons/revolver/DragObjRev.h"
#include "weapons/revolver/backtriger.h"
#include "weapons/revolver/chamber3d.h"
#include "weapons/revolver/gunempty.h"
#include "weapons/revolver/lockSC.h"
#include "weapons/revolver/trigerscript.h"

namespace gb::revolver_test {
namespace {

using V = std::vector<std::string>;

// Opens, puts in `rounds` rounds by button and closes again.
void load_closed(Revolver& r, int rounds) {
  r.open();
  r.load(rounds);
  r.open();
}

TEST(RevolverAction, DoubleActionTurnsBackOneChamberThenFires) {
  Revolver r;
  EXPECT_EQ(r.label(), "0/6") << "before loading";
  load_closed(r, 1);
  // Loading looks for an empty chamber from the next one on: chamber 2;
  // closing turns the cylinder on to chamber 3.
  EXPECT_EQ(r.chamber_states(), (std::vector<int>{0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(guncontrol::metakid, 180);
  EXPECT_EQ(r.label(), "1/6");

  std::size_t m = r.mark();
  const double t0 = r.now() + 1.0 / 60;  // the press comes in the next frame
  r.pull();
  EXPECT_EQ(guncontrol::metakid, 120) << "the pull turns the cylinder back one chamber, onto the round";
  ASSERT_EQ(r.shots(m), 1);
  const double shot = r.times(m, snd::shot, t0).front();
  EXPECT_GE(shot, 0.06 + 1.0 / 60 - 1e-6) << "the shot comes 0.06 s and a frame after the pull";
  EXPECT_LE(shot, 0.06 + 3.0 / 60);
  EXPECT_EQ(r.heard(m, snd::da_pull), 1);
  EXPECT_EQ(r.states(m, "okidac").front(), "triggeranim");
  EXPECT_EQ(r.label(), "0/6");
  EXPECT_EQ(guncontrol::state(2), 2);
  EXPECT_TRUE(r.shown("buletUsed2")) << "the fired mark";
  EXPECT_TRUE(r.shown("shell2")) << "the case stays in its chamber";
  EXPECT_EQ(r.obj("metak2").get<scene::SpriteRenderer>()->color, revolver::kFiredTint);

  // Five pulls on empty chambers, then the hammer falls on the fired case;
  // none of them changes the count.
  m = r.mark();
  for (int i = 0; i < 6; ++i) r.pull();
  EXPECT_EQ(r.shots(m), 0);
  EXPECT_EQ(r.heard(m, snd::on_empty), 5);
  EXPECT_EQ(r.heard(m, snd::on_case), 1);
  EXPECT_EQ(guncontrol::metakid, 120);
  EXPECT_EQ(r.label(), "0/6");
  EXPECT_TRUE(r.errors().empty()) << r.errors().front();
}

TEST(RevolverAction, CockedHammerGivesASingleActionPullWithOneTurn) {
  Revolver r;
  load_closed(r, 1);
  std::size_t m = r.mark();
  r.cock();
  EXPECT_TRUE(backtriger::cock);
  EXPECT_EQ(guncontrol::metakid, 120) << "cocking turns the cylinder";
  EXPECT_EQ(r.heard(m, snd::cock), 1);
  EXPECT_EQ(r.states(m, "Oroz"), (V{"orozCock", "orozDecock"})) << "the hammer springs back once let go";
  EXPECT_EQ(r.states(m, "okidac"), (V{"triggerDoPola"}));
  EXPECT_TRUE(r.shown("Indicator"));

  m = r.mark();
  r.pull();
  EXPECT_EQ(guncontrol::metakid, 120) << "no second turn";
  EXPECT_EQ(r.shots(m), 1);
  EXPECT_EQ(r.states(m, "okidac"), (V{"triggerDoKraja", "triggeriddle"}));
  EXPECT_EQ(r.heard(m, snd::da_pull), 0);
  EXPECT_FALSE(backtriger::cock) << "the shot lowers the hammer";
  EXPECT_FALSE(r.shown("Indicator"));
}

// The Colt switches: the trigger moves the hammer "Oroz" with a pull; the
// hammer stays back when cocked and a second press lowers it.
TEST(RevolverAction, ColtTriggerAndHammer) {
  Revolver r({.colt_trigger = true, .colt_hammer = true});
  load_closed(r, 1);
  std::size_t m = r.mark();
  r.pull();
  EXPECT_EQ(r.states(m, "Oroz"), (V{"orozCock", "orozDecockF"}));
  EXPECT_EQ(r.shots(m), 1);

  m = r.mark();
  r.cock();
  r.d.wait(0.3);
  EXPECT_TRUE(backtriger::cock);
  EXPECT_EQ(r.states(m, "Oroz"), (V{"orozCock"})) << "stays back";
  m = r.mark();
  r.cock();
  EXPECT_FALSE(backtriger::cock);
  EXPECT_EQ(r.states(m, "Oroz"), (V{"orozCock", "orozDecock"}));
  EXPECT_EQ(r.heard(m, snd::decock), 1);
  EXPECT_EQ(r.states(m, "okidac"), (V{"triggerDoPola", "triggerOdPola"}));
  EXPECT_EQ(guncontrol::metakid, 60) << "lowering turns nothing back";
}

// Each press pulls once; holding the trigger pulls no more.
TEST(RevolverAction, HeldTriggerPullsOnce) {
  Revolver r;
  load_closed(r, 6);
  std::size_t m = r.mark();
  r.d.hold("trigger", 3.0);
  r.d.wait(0.2);
  EXPECT_EQ(r.shots(m), 1);
  r.pull();
  EXPECT_EQ(r.shots(m), 2) << "a new press pulls at once";
}

struct LatchCase {
  const char* latch;
  V latch_open, chamber_open, latch_close, chamber_close;
};

class Latch : public ::testing::TestWithParam<LatchCase> {};

TEST_P(Latch, OpensAndClosesTurningTheCylinder) {
  const LatchCase& c = GetParam();
  Revolver r({.latch = c.latch});
  std::size_t m = r.mark();
  r.open();
  EXPECT_TRUE(lockSC::locktrig);
  EXPECT_EQ(guncontrol::metakid, 60) << "opening at 60 stays at 60";
  EXPECT_EQ(r.states(m, "otvarac"), c.latch_open);
  EXPECT_EQ(r.states(m, "chamber"), c.chamber_open);
  EXPECT_EQ(r.heard(m, snd::opens), 1);
  m = r.mark();
  r.open();
  EXPECT_FALSE(lockSC::locktrig);
  EXPECT_EQ(guncontrol::metakid, 120);
  EXPECT_EQ(r.states(m, "otvarac"), c.latch_close);
  EXPECT_EQ(r.states(m, "chamber"), c.chamber_close);
  EXPECT_EQ(r.heard(m, snd::closes), 1);

  r.cock();
  r.d.wait(0.2);
  r.pull();  // back to the hammer down at 60
  r.cock(), r.d.wait(0.2), r.pull();
  r.cock(), r.d.wait(0.2), r.pull();
  ASSERT_EQ(guncontrol::metakid, 300);
  guncontrol::metakid = 180;
  r.open();
  EXPECT_EQ(guncontrol::metakid, 120);
  r.open();
  EXPECT_EQ(guncontrol::metakid, 180) << "opening and closing at 180 comes back to 180";
  EXPECT_TRUE(r.errors().empty()) << r.errors().front();
}

INSTANTIATE_TEST_SUITE_P(
    Variants, Latch,
    ::testing::Values(LatchCase{"lockRotate", {"lockrotate"}, {"chamberstart"}, {"lockrotatestop"}, {"chamberstop"}},
                      LatchCase{"lockSlide", {"lockstart"}, {"chamberstop"}, {"lockstop"}, {}},
                      LatchCase{"lockColt", {"lockcolt"}, {"chamberstart"}, {"lockcoltidle"}, {"chamberBack"}}),
    [](const ::testing::TestParamInfo<LatchCase>& i) { return std::string(i.param.latch); });

// Rounds by button up to the chamber count, refusals, and the moon clip.
TEST(RevolverLoading, RoundsUpToTheChamberCountAndTheMoonClip) {
  for (int chambers : {6, 5}) {
    SCOPED_TRACE(chambers);
    Revolver r({.chambers = chambers});
    const std::string full = std::to_string(chambers) + "/" + std::to_string(chambers);
    std::size_t m = r.mark();
    r.round_by_button();
    EXPECT_EQ(r.heard(m, snd::refused), 1) << "the cylinder is closed";
    r.open();
    m = r.mark();
    r.load(chambers);
    EXPECT_EQ(r.label(), full);
    EXPECT_EQ(r.heard(m, snd::seated), chambers) << "each round is heard going in";
    EXPECT_EQ(r.heard(m, snd::round_in), chambers);
    EXPECT_EQ(guncontrol::metakint, chambers);
    for (int k = 1; k <= chambers; ++k) EXPECT_TRUE(r.shown("bullet" + std::to_string(k))) << k;
    m = r.mark();
    r.round_by_button();
    EXPECT_EQ(r.heard(m, snd::refused), 1) << "one round more than chambers";
    EXPECT_EQ(r.label(), full);
    r.moon_by_button();
    EXPECT_EQ(r.heard(m, snd::refused), 2) << "a moon clip after single rounds";

    r.eject();
    EXPECT_EQ(r.label(), "0/" + std::to_string(chambers));
    m = r.mark();
    r.moon_by_button();
    EXPECT_EQ(r.heard(m, snd::moon_in), 1);
    EXPECT_EQ(r.label(), full);
    EXPECT_EQ(guncontrol::metakint, chambers);
    m = r.mark();
    r.round_by_button();
    r.moon_by_button();
    EXPECT_EQ(r.heard(m, snd::refused), 2) << "nothing goes into a full cylinder";
    EXPECT_TRUE(r.errors().empty()) << r.errors().front();
  }
}

// A five-chamber cylinder with six rounds counted (a moon clip filled it,
// one was fired): a load request finds no empty chamber and changes nothing.
TEST(RevolverLoading, LoadRequestOnAFullFiveChamberCylinderEnds) {
  Revolver r({.chambers = 5});
  r.open();
  r.load(5);
  guncontrol::metakint = 4;  // as if one round had been taken out of the count
  std::size_t m = r.mark();
  r.round_by_button();
  EXPECT_EQ(r.heard(m, snd::seated), 0);
  EXPECT_EQ(r.label(), "5/5");
}

TEST(RevolverLoading, DraggedIntoTheSwungOutCylinderOnly) {
  Revolver r;
  std::size_t m = r.mark();
  r.drop("round");
  EXPECT_EQ(r.heard(m, snd::refused), 1) << "into a closed cylinder";
  EXPECT_EQ(r.label(), "0/6");
  r.open();
  m = r.mark();
  r.drop("round", 3, 2);
  EXPECT_EQ(r.heard(m, snd::refused), 1) << "beside the cylinder";
  m = r.mark();
  r.drop("round");
  EXPECT_EQ(r.heard(m, snd::refused), 0);
  EXPECT_EQ(r.heard(m, snd::round_in), 1);
  EXPECT_EQ(r.label(), "1/6");
  EXPECT_FLOAT_EQ(r.obj("round").local_position().x, 3) << "back at its resting place";
  EXPECT_FALSE(DragObjRev::animRun);
  m = r.mark();
  r.drop("moon");
  EXPECT_EQ(r.heard(m, snd::refused), 1) << "the moon clip after a round";
  r.eject();
  m = r.mark();
  r.drop("moon");
  EXPECT_EQ(r.heard(m, snd::moon_in), 1);
  EXPECT_EQ(r.label(), "6/6");
  EXPECT_TRUE(r.errors().empty()) << r.errors().front();
}

TEST(RevolverEjector, CasesAndRoundsDropWithTheirTimedSounds) {
  Revolver r;
  load_closed(r, 5);  // chambers 2 .. 6
  for (int i = 0; i < 3; ++i) r.pull();
  ASSERT_EQ(r.chamber_states(), (std::vector<int>{0, 1, 1, 2, 2, 2}));
  r.open();
  r.w().prefs().set_int("shots", 3);  // a stored setting not yet written
  std::size_t m = r.mark();
  const double t0 = r.now() + 1.0 / 60;
  r.d.tap("EmptObj");
  EXPECT_FALSE(r.w().prefs().dirty()) << "the push writes the stored settings";
  r.d.wait(1.6);
  auto near = [](std::vector<double> got, std::vector<double> want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.025) << i;
  };
  near(r.times(m, snd::round_drop, t0), {0.40, 0.55});
  near(r.times(m, snd::case_drop, t0), {0.52, 0.67, 0.82});
  near(r.times(m, snd::rod, t0), {0, 0.32});
  EXPECT_EQ(r.states(m, "EmptObj"), (V{"gunanime", "gunanime stop"}));
  EXPECT_EQ(r.states(m, "star"), (V{"emptyanim", "emptyanim", "emptystop"}));
  EXPECT_EQ(r.label(), "0/6");
  EXPECT_EQ(r.chamber_states(), (std::vector<int>(6, 0)));
  for (int k = 1; k <= 6; ++k) EXPECT_FALSE(r.shown("shell" + std::to_string(k)));
  EXPECT_EQ(guncontrol::metakint, 0);

  // Refused: closed, or while the ejector still runs.
  r.open();
  m = r.mark();
  r.d.tap("EmptObj");
  r.open();
  r.d.tap("EmptObj");
  r.d.tap("EmptObj");
  EXPECT_EQ(r.heard(m, snd::refused_rod), 2);
  EXPECT_EQ(r.heard(m, snd::rod), 1);
}

// Counts the turns of the cylinder over `seconds` (the angle changes once a step).
int turns_during(Revolver& r, double seconds) {
  int steps = 0, last = guncontrol::metakid;
  for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
    r.d.frames(1);
    if (guncontrol::metakid != last) ++steps, last = guncontrol::metakid;
  }
  return steps;
}

TEST(RevolverCylinder, SlowAndFastSpins) {
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    Revolver r;
    r.w().random().reseed(seed);
    r.d.tap("cylinder");
    const int slow = turns_during(r, 2.0) + 1;  // the first step came with the tap
    EXPECT_GE(slow, 19);
    EXPECT_LE(slow, 23);
    EXPECT_FALSE(chamber3d::spinTap) << "the spin ends by itself";

    // A second tap stops it.
    r.d.tap("cylinder");
    r.d.wait(0.2);
    r.d.tap("cylinder");
    EXPECT_EQ(turns_during(r, 1.0), 0);

    // Tapped during a pull: the fast spin.
    std::size_t m = r.mark();
    r.d.tap("trigger");
    r.d.tap("cylinder");
    r.d.wait(2.0);
    const int fast = r.heard(m, snd::fast_spin);
    EXPECT_GE(fast, 31);
    EXPECT_LE(fast, 35);
  }
}

TEST(RevolverCylinder, TapOnTheSwungOutCylinderClosesItWithoutWrapping) {
  Revolver r;
  r.open();
  r.load(5);
  ASSERT_EQ(guncontrol::metakid, 360);
  std::size_t m = r.mark();
  r.d.tap("cylinder");
  r.d.wait(0.1);
  EXPECT_FALSE(lockSC::locktrig);
  EXPECT_FALSE(lockSC::rotate);
  EXPECT_EQ(guncontrol::metakid, 420);
  EXPECT_EQ(r.states(m, "chamber"), (V{"chamberBack"}));
  EXPECT_EQ(r.states(m, "otvarac"), (V{"lockrotatestop"}));
  EXPECT_EQ(r.heard(m, snd::closes), 1);

  // At 420 a shot request finds no chamber; cocking brings the angle back.
  m = r.mark();
  guncontrol::metakminustrig = true;
  r.d.frames(2);
  EXPECT_TRUE(r.sounds(m).empty());
  r.cock();
  EXPECT_EQ(guncontrol::metakid, 360);
  r.pull();
  EXPECT_EQ(r.shots(m), 1);
}

TEST(RevolverPacing, UnlimitedAmmunitionAndTheAdvertisementAfter24Shots) {
  for (int chambers : {6, 5}) {
    SCOPED_TRACE(chambers);
    Revolver r({.chambers = chambers});
    main_init::_unlimitAmmo = true;
    r.d.frames(2);
    const std::string full = std::to_string(chambers) + "/" + std::to_string(chambers);
    EXPECT_EQ(r.label(), full);
    std::size_t m = r.mark();
    for (int i = 0; i < 24; ++i) r.pull();
    EXPECT_EQ(r.shots(m), 24) << "it never runs dry";
    EXPECT_EQ(r.label(), full);
    EXPECT_FALSE(r.shown("buletUsed1")) << "nor shows a fired case";
    EXPECT_EQ(r.d.host().count(host::kMagazineAdvert), 0u) << "asked for only when the cylinder opens";
    r.open();
    EXPECT_EQ(r.d.host().count(host::kMagazineAdvert), 1u);
    EXPECT_EQ(guncontrol::NoOfShots, 0);
    r.open();
    for (int i = 0; i < 23; ++i) r.pull();
    r.open();
    EXPECT_EQ(r.d.host().count(host::kMagazineAdvert), 1u) << "23 shots are not enough";
    main_init::_unlimitAmmo = false;
  }
}

TEST(RevolverPacing, SlidingLatchAlsoCountsItsOwnShots) {
  Revolver r({.latch = "lockSlide"});
  main_init::_unlimitAmmo = true;
  for (int i = 0; i < 18; ++i) r.pull();
  r.open();
  EXPECT_EQ(r.d.host().count(host::kMagazineAdvert), 1u);
  EXPECT_EQ(guncontrol::P, 0);
  main_init::_unlimitAmmo = false;
}

TEST(RevolverPacing, EjectorHintAtMostThreeTimes) {
  Revolver r;
  r.open();
  r.d.wait(1.0);
  EXPECT_EQ(r.w().find_any("HelpMe(Clone)"), nullptr) << "no round put in yet";
  r.load(1);
  for (int i = 0; i < 4; ++i) {
    r.open();  // closes
    r.open();  // opens again (and waits 0.1 s)
    r.d.wait(0.35);
    EXPECT_EQ(r.w().find("HelpMe(Clone)"), nullptr) << "not before 0.5 s";
    r.d.wait(0.1);
    scene::GameObject* hint = r.w().find("HelpMe(Clone)");
    if (i < 3) {
      ASSERT_NE(hint, nullptr) << i;
      EXPECT_EQ(hint->parent()->name(), "EmptObj");
      EXPECT_FLOAT_EQ(hint->local_position().x, 0.5f);
      EXPECT_FLOAT_EQ(hint->local_position().y, -0.5f);
    } else {
      EXPECT_EQ(hint, nullptr) << "three hints per revolver";
    }
    r.d.wait(1.6);  // the hint removes itself
  }
  EXPECT_TRUE(r.errors().empty()) << r.errors().front();
}

}  // namespace
}  // namespace gb::revolver_test
