// The Musket (weapon 25) on the gun stage, charged and fired as a player
// does it: by its action buttons and by dragging the flask, ball and cap
// onto the muzzle and the nipple.
#include <gtest/gtest.h>

#include "menus/showTips.h"
#include "weapons/muzzle/DragObject.h"
#include "weapons/generic/setTrigger.h"
#include "weapons/muzzle/kundak.h"
#include "muzzle_stage.h"

namespace gb::muzzle_test {
namespace {

using generic_test::kUnlimited;
using generic_test::kVibration;

// The order matters: powder, ball and ramming happen between the two turns, while the rifle stands
// upright, and the cap goes on after the rifle is down again. The refusal cases further down break
// this order one step at a time.
TEST(Musket, FullChargeByButtonsFiresOnceAndPutsCapAndBallBack) {
  MusketStage s({kMusket, {kVibration}});
  EXPECT_EQ(s.label(), "0/1");
  s.turn();
  EXPECT_TRUE(rifleRotate::musketRot);
  s.powder();
  EXPECT_TRUE(DragBarut::powdered);
  s.ball();
  EXPECT_EQ(s.label(), "1/1") << "the ball counts as the load";
  s.ram();
  EXPECT_TRUE(sipkaFlint::rodRammed);
  EXPECT_FALSE(s.obj("Zrno").get<scene::SpriteRenderer>()->enabled()) << "the rammed ball is out of sight";
  s.turn();
  EXPECT_FALSE(rifleRotate::musketRot);
  // The first press stops at half cock, which is where the cap can be put on; with the hammer down
  // the cap is refused. The second press, after the cap, brings full cock.
  s.cock();
  EXPECT_TRUE(orozFlint::halfCocked);
  s.cap();
  EXPECT_TRUE(DragCap::capOn);
  EXPECT_EQ(s.parent_of("Kapisla"), "Telo") << "the cap rides on the rifle";
  s.cock();
  EXPECT_TRUE(orozFlint::cocked);

  // Marked after charging, so that the counts taken from m cover the shot alone.
  const auto m = s.mark();
  s.fire();
  EXPECT_EQ(s.shots(m), 1);
  EXPECT_EQ(s.label(), "0/1");
  const auto body = s.states(m, "Telo");
  EXPECT_NE(std::find(body.begin(), body.end(), "MusketRecoil"), body.end());
  EXPECT_EQ(s.plays(m, "eff_pucaj"), 1);
  // No mark is passed here, so the count runs from the start of the stage: 1 also means that
  // charging did not vibrate.
  EXPECT_EQ(s.host_calls("Vibrate"), 1);
  EXPECT_FALSE(DragBarut::powdered || DragBall::zrnoIn || sipkaFlint::rodRammed || DragCap::capOn || orozFlint::cocked);
  EXPECT_EQ(s.parent_of("Kapisla"), "capHome") << "the cap went back to its place";
  EXPECT_TRUE(s.obj("Zrno").get<scene::SpriteRenderer>()->enabled()) << "a new ball lies ready";

  // A second pull of the now empty rifle only clicks.
  const auto m2 = s.mark();
  s.fire();
  EXPECT_EQ(s.shots(m2), 0);
  EXPECT_EQ(s.sounds(m2, "flint_dry_click"), 1);
  EXPECT_TRUE(s.errors().empty()) << s.errors().front();
}

TEST(Musket, ItemsDraggedOntoTheMuzzleAndTheNippleLoadIt) {
  MusketStage s;
  s.turn();
  s.drop_on("Barut", "cev");
  EXPECT_TRUE(DragBarut::powdered);
  // The ball is refused while the flask pours, and the ball_too_soon case is still refused 4.0 s
  // after the powder button. The wait of 5.1 s gets past the pouring before the ball is dragged.
  s.d.wait(5.1);
  s.drop_on("Zrno", "cev");
  EXPECT_TRUE(DragBall::zrnoIn);
  s.d.wait(1.1);
  s.ram();
  s.turn();
  s.cock();
  s.drop_on("Kapisla", "nipple");
  EXPECT_TRUE(DragCap::capOn);
  s.d.wait(1.5);
  s.cock();
  const auto m = s.mark();
  s.d.hold("Okidac", 0.2);
  s.d.wait(0.8);
  EXPECT_EQ(s.shots(m), 1);
  EXPECT_TRUE(s.errors().empty()) << s.errors().front();
}

// Every refusal of the charge: the item goes back with its sound, the flag
// stays as it was, and a hint shows only when tips are on.
struct Refusal {
  const char* name;
  // Runs before the mark, so sounds made while reaching the starting state are not counted as the
  // refusal's.
  void (*setup)(MusketStage&);
  void (*act)(MusketStage&);
  const char* sound;  // the refusal's sound, if it has one
  // Takes no stage because it reads static flags; it returns true while the refused step has left
  // its flag alone.
  bool (*unchanged)();
  bool hint_with_tips;  // a hint follows when tips are on
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Refusal; failures then show the case's name instead of raw bytes.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class MusketRefusals : public ::testing::TestWithParam<std::tuple<Refusal, bool>> {};

TEST_P(MusketRefusals, RefusedWithItsSoundAndAHintOnlyWithTips) {
  const auto& [r, tips] = GetParam();
  MusketStage s;
  // Written for false as well as true, since the flag is static and the result must not depend on
  // the value it held before.
  showTips::tipsOn = tips;  // the menu's tips toggle
  r.setup(s);
  const auto m = s.mark();
  r.act(s);
  s.d.wait(0.7);
  // Null only for turning back with an unrammed ball; the missing sound of that case is checked in
  // a test of its own below.
  if (r.sound) EXPECT_EQ(s.sounds(m, r.sound), 1);
  EXPECT_TRUE(r.unchanged());
  // Checked in both directions: a hint must be absent with tips off, and also with tips on when
  // the case has none, as for ball_too_soon.
  EXPECT_EQ(s.hint(), tips && r.hint_with_tips);
  EXPECT_TRUE(s.errors().empty()) << s.errors().front();
}

// Seven refusals times two tip settings give 14 tests. They are numbered with the tips value
// changing fastest, so test 5 is the third refusal, ball_too_soon, with tips on.
INSTANTIATE_TEST_SUITE_P(
    Charge, MusketRefusals,
    ::testing::Combine(
        ::testing::Values(
            Refusal{"powder_horizontal", [](MusketStage&) {}, [](MusketStage& s) { s.d.button(8); }, "item_back",
                    [] { return !DragBarut::powdered; }, true},
            Refusal{"ball_without_powder", [](MusketStage& s) { s.turn(); }, [](MusketStage& s) { s.d.button(5); },
                    "item_back", [] { return !DragBall::zrnoIn; }, true},
            // the flask is still pouring: the ball goes back, with no hint
            Refusal{"ball_too_soon", [](MusketStage& s) { s.turn(), s.d.button(8), s.d.wait(4.0); },
                    [](MusketStage& s) { s.d.button(5); }, "item_back", [] { return !DragBall::zrnoIn; }, false},
            Refusal{"cap_hammer_down", [](MusketStage&) {}, [](MusketStage& s) { s.d.button(7); }, "item_back",
                    [] { return !DragCap::capOn; }, true},
            Refusal{"cap_dragged_hammer_down", [](MusketStage&) {},
                    [](MusketStage& s) { s.drop_on("Kapisla", "nipple"); }, "item_back", [] { return !DragCap::capOn; }, true},
            Refusal{"back_with_unrammed_ball", [](MusketStage& s) { s.turn(), s.powder(), s.ball(); },
                    [](MusketStage& s) { s.d.button(2); }, nullptr, [] { return rifleRotate::musketRot; }, true},
            Refusal{"ramrod_lying_down", [](MusketStage&) {}, [](MusketStage& s) { s.d.button(9); }, "refused",
                    [] { return !sipkaFlint::animRun; }, true}),
        ::testing::Bool()));

// Adds to the table's case that the turning sound is not played either, so the refusal comes
// before any of the movement.
TEST(Musket, TurningBackWithAnUnrammedBallKeepsTheRifleUpright) {
  MusketStage s;
  s.turn(), s.powder(), s.ball();
  const auto m = s.mark();
  s.d.button(2);
  s.d.wait(0.4);
  EXPECT_TRUE(rifleRotate::musketRot);
  EXPECT_EQ(s.sounds(m, "rifle_down"), 0);
}

TEST(Musket, RammingWithoutTheBallPlaysTheWholeStrokeAndRamsNothing) {
  MusketStage s;
  s.turn(), s.powder();
  const auto m = s.mark();
  s.ram();
  EXPECT_EQ(s.sounds(m, "ramrod_ram"), 3);
  EXPECT_EQ(s.sounds(m, "ramrod_back"), 1);
  EXPECT_FALSE(sipkaFlint::rodRammed);
}

TEST(Musket, BallButtonWithTheBallInRefusesAndHoldsTheTriggerUntilReleased) {
  MusketStage s;
  s.turn(), s.powder(), s.ball();
  // Pressed by object name instead of through button(5), because the finger has to stay down while
  // the flag is read.
  s.d.press("btn_gun_meny_5");
  s.d.frames(2);
  EXPECT_TRUE(DragBall::prstDole) << "the trigger stays blocked while the button is held";
  s.d.release();
  s.d.frames(1);
  EXPECT_FALSE(DragBall::prstDole);
}

TEST(Musket, HalfCockClicksAndNothingFalls) {
  MusketStage s;
  s.turn(), s.powder(), s.ball(), s.ram(), s.turn(), s.cock(), s.cap();
  // Stops here if the charge went wrong; otherwise the zero shots below could pass for another
  // reason than the half cock.
  ASSERT_TRUE(orozFlint::halfCocked && DragCap::capOn);
  const auto m = s.mark();
  s.fire();
  EXPECT_EQ(s.shots(m), 0);
  EXPECT_EQ(s.sounds(m, "flint_dry_click"), 1);
  EXPECT_EQ(s.sounds(m, "cap_fire"), 0);
  EXPECT_TRUE(DragCap::capOn);
  const auto h = s.states(m, "Oroz");
  EXPECT_EQ(std::find(h.begin(), h.end(), "orozDecock"), h.end());
}

// Pulling the trigger upright spends the cap and drops the hammer, but powder, ball and ramming
// stay as they were.
TEST(Musket, FullCockUprightFiresTheCapAndKeepsTheCharge) {
  MusketStage s;
  s.full_charge();
  s.turn();  // a full charge may be stood up again
  ASSERT_TRUE(rifleRotate::musketRot);
  const auto m = s.mark();
  s.fire();
  EXPECT_EQ(s.shots(m), 0);
  EXPECT_EQ(s.sounds(m, "cap_fire"), 1);
  EXPECT_EQ(s.plays(m, "eff_pucaj2"), 1);
  EXPECT_FALSE(DragCap::capOn);
  EXPECT_FALSE(orozFlint::cocked);
  EXPECT_TRUE(DragBarut::powdered && DragBall::zrnoIn && sipkaFlint::rodRammed);
}

TEST(Musket, FullCockPressOnlyKnocks) {
  MusketStage s;
  s.cock(), s.cock();
  const auto m = s.mark();
  s.cock();
  EXPECT_EQ(s.sounds(m, "musket_cock_off"), 1);
  // Compares whole clip names, so the "musket_cock_off" knock is not taken for a "musket_cock".
  const auto played = s.since(m, "sound");
  EXPECT_EQ(std::count(played.begin(), played.end(), "musket_cock"), 0);
  EXPECT_TRUE(orozFlint::cocked);
}

TEST(Musket, UnlimitedAmmunitionFiresACockedRifleWithoutChargeAndAdvertisesEveryEighthShot) {
  MusketStage s({kMusket, {kUnlimited}});
  EXPECT_EQ(s.label(), "1/1");
  for (int shot = 1; shot <= 8; ++shot) {
    // Unlimited ammunition replaces the charge but not the cocking: two presses, half and then
    // full cock, are still needed before each shot.
    s.cock(), s.cock();
    const auto m = s.mark();
    s.fire();
    ASSERT_EQ(s.shots(m), 1) << "shot " << shot;
    EXPECT_EQ(s.host_calls("reklama_Home_NoAdmob"), shot == 8 ? 1 : 0) << "after shot " << shot;
  }
  EXPECT_EQ(s.label(), "1/1");
}

TEST(Musket, EveryFourthShotAsksForAnAdvertisement) {
  MusketStage s;
  for (int shot = 1; shot <= 4; ++shot) {
    s.full_charge();
    s.fire();
    EXPECT_EQ(s.host_calls("reklama_Home_NoAdmob"), shot == 4 ? 1 : 0) << "after shot " << shot;
  }
}

TEST(Musket, SlowMotionLowersTheShotsPitch) {
  MusketStage s({kMusket, {kUnlimited}, 12});  // 60 % speed
  s.cock(), s.cock();
  s.fire();
  // Stays 0 if none of the three shot clips was played, which then fails the lower bound.
  float pitch = 0;
  for (const std::string& c : {"shot_musket_1", "shot_musket_2", "shot_musket_3"})
    for (const auto* v : s.d.audio().of_clip(c)) pitch = v->pitch;
  // The shot's pitch may vary by 5 % around the speed: 0.6 allows 0.57 to 0.63, with 0.001 more on
  // both sides for rounding.
  EXPECT_GT(pitch, 0.95f * 0.6f - 1e-3f);
  EXPECT_LT(pitch, 1.05f * 0.6f + 1e-3f);
}

// A musket model with a set trigger (none of the shipped weapons has one):
// the rear trigger must be set before each shot, and a pull without it only
// shows where it is.
TEST(Musket, WithASetTriggerAPullFirstAsksForItAndEachShotUnsetsIt) {
  MusketStage s;
  showTips::tipsOn = true;
  // This switch belongs to the one trigger object, while isSet is static and is therefore cleared
  // by hand on the next line.
  s.obj("Okidac").get<triggerFlint>()->setTriggerBool = true;
  setTrigger::isSet = false;
  scene::GameObject& rear = s.w().create("setTrigger", &s.obj("Telo"));
  setTrigger& set = s.w().add_script<setTrigger>(rear);
  s.d.frames(1);
  s.full_charge();
  const auto m = s.mark();
  s.fire();
  EXPECT_EQ(s.shots(m), 0);
  EXPECT_TRUE(s.hint()) << "the hint shows the set trigger at once";
  EXPECT_TRUE(orozFlint::cocked) << "the hammer stays cocked";
  // Calls the script's handlers directly instead of sending a touch. The rifle is not charged
  // again, so the shot that follows also proves that the refused pull kept the charge.
  set.on_press();
  set.on_release();
  EXPECT_TRUE(setTrigger::isSet);
  s.fire();
  EXPECT_EQ(s.shots(m), 1);
  EXPECT_FALSE(setTrigger::isSet) << "the shot unset it";
}

TEST(Musket, ALauncherLeftLoadedDoesNotSilenceTheHammer) {
  MusketStage s;
  s.d.back();                 // to the menu, where a launcher was left with a round in
  s.d.wait(0.3);
  // Set by hand instead of playing a launcher. The flag is static and so outlives the weapon's
  // objects; showing the stage again has to clear it.
  DragObject::grIn = true;
  s.show_stage();             // and the Musket picked again
  s.d.wait(0.6);
  EXPECT_FALSE(DragObject::grIn);
  s.cock(), s.cock();
  const auto m = s.mark();
  s.fire();
  const auto h = s.states(m, "Oroz");
  EXPECT_NE(std::find(h.begin(), h.end(), "orozDecock"), h.end()) << "the dry pull lets the hammer fall";
}

// The cap-box lid by swipes: direction (normalized), whether it was in before,
// whether it is in after, and the pitch of its sound.
struct Swipe {
  const char* name;
  // The offset handed to the drag, with x to the right and negative y downward. The cases use a
  // length of 1.5, the diagonal too: 1.3017² + 0.7455² is about 2.25.
  float dx, dy;
  bool in_before, in_after;
  // Tells the outcomes apart: 0.96 for going in, 1.1 for coming out, 1.8 for a refused swipe.
  float pitch;
};
void PrintTo(const Swipe& s, std::ostream* os) { *os << s.name; }
class MusketLid : public ::testing::TestWithParam<Swipe> {};

TEST_P(MusketLid, SwipesMoveTheLid) {
  const Swipe& c = GetParam();
  MusketStage s;
  kundak& lid = *s.obj("lid").get<kundak>();
  // The lid starts out, so only cases that need it in swipe it there first. This precedes the
  // mark, which keeps the sound of that swipe out of the count.
  if (c.in_before) s.d.swipe("lid", platform::Swipe::right), s.d.wait(0.3);
  ASSERT_EQ(!lid.buttOut, c.in_before);
  const auto m = s.mark();
  s.d.drag("lid", c.dx, c.dy);
  s.d.release();
  s.d.wait(0.3);
  EXPECT_EQ(!lid.buttOut, c.in_after);
  const auto pitches = s.since(m, "sound", "lid", "pitch");
  // One sound is expected even from the diagonal swipe that moves the lid in and out again, and it
  // has the outward pitch, 1.1. The assertion also guards the index below.
  ASSERT_EQ(pitches.size(), 1u);
  EXPECT_NEAR(std::stof(pitches[0]), c.pitch, 1e-3);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Swipes, MusketLid,
                         ::testing::Values(Swipe{"right_closes", 1.5f, 0, false, true, 0.96f},
                                           Swipe{"left_opens", -1.5f, 0, true, false, 1.1f},
                                           Swipe{"left_when_open_refused", -1.5f, 0, false, false, 1.8f},
                                           Swipe{"down_toggles", 0, -1.5f, false, true, 0.96f},
                                           // passes the rightward and the downward test: in, then out again
                                           Swipe{"down_right_in_and_out", 1.3017f, -0.7455f, false, false, 1.1f}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace gb::muzzle_test
