// edge_cases_test.cpp: the edge cases of the generic firearm that matter,
// by script: the trigger (a round at unlimited ammunition, bursts, the
// barrel-smoke puff, case landings, the transparent magazine's rounds), the
// magazine and counter (seating and dropping counts, the open-bolt drop rule,
// quick commands, the shake hints), the action (ejection, dragging a held-open
// slide, releasing at the rear, the toggling handle), the selector and hammer,
// the case and round copies, the stock, the set trigger, and the shared flags.
// Most run on the real templates; where the seven weapons have no such part
// (bursts, transparent magazines, the open-bolt switch), a live template's
// setting is changed or a small fixture is built.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "game/game_scripts.h"
#include "generic_stage.h"
#include "scene/animation.h"
#include "scene/animator.h"
#include "scene/audio_source.h"
#include "scene/camera.h"
#include "scene/collider.h"
#include "scene/resources.h"
#include "scene/sprite_renderer.h"
#include "stage/main_init.h"
#include "weapons/generic/CaureRif.h"
#include "weapons/generic/MeciRif.h"
#include "weapons/generic/gunstock.h"
#include "weapons/generic/pozoviSarzer.h"
#include "weapons/generic/setTrigger.h"
#include "weapons/models/lock_script_kriss_2.h"

namespace gb::generic_test {
namespace {

// ---- trigger -------------------------------------------------------------------

TEST(GenericTriggerEdges, LastRoundAtUnlimitedAmmunitionOnlyCloses) {
  GenericStage g({24, {SettingsToggle::unlimited_ammo}});
  g.ready_to_fire(true);
  // The count is shared static state, and ready_to_fire sets it while charging, so it is forced to
  // 1 only afterwards. The next shot then meets the case that would normally empty the weapon and
  // hold it open.
  bulletsNo::Bullets = 1;
  std::size_t m = g.mark();
  g.shoot();
  EXPECT_EQ(g.shots(m), 1);
  // The whole list is compared, so one extra clip on the slide would fail the test as surely as a
  // missing closing clip.
  EXPECT_EQ(g.since(m, "clip", "rel_panel", "speed"), (std::vector<std::string>{"-2.5"}))
      << "no opening clip (neither cycling nor last-round), the closing one still";
  EXPECT_FALSE(mguntrigger::zadnjiMetak);
  EXPECT_EQ(bulletsNo::Bullets, 1);
}

TEST(GenericTriggerEdges, TwoRoundBurstWithTheLatchClearGivesThreeShots) {
  GenericStage g({24});
  g.ready_to_fire(true);
  g.safety_off();  // automatic: every attempt clears the latch
  lock_script_kriss_2::two = true;
  std::size_t m = g.mark();
  g.d.tap("trigger");
  g.d.wait(0.5);
  std::vector<double> times;
  for (std::size_t i = m; i < g.d.events().size(); ++i) {
    const scene::Event& e = g.d.events()[i];
    // rfind with position 0 is a starts-with test: any sound whose clip name begins with "shot_"
    // counts as a shot, whichever variation was played.
    if (e.kind == "sound" && e.get("clip")->rfind("shot_", 0) == 0) times.push_back(e.time);
  }
  ASSERT_EQ(times.size(), 3u);
  // Exact equality of two doubles is right here, because events logged in one frame carry the same
  // time. The third shot gets a tolerance of one and a half frames, 0.025 s, since a wait can end
  // only on a frame.
  EXPECT_EQ(times[0], times[1]) << "the burst's first shot and the tick's own, in one frame";
  EXPECT_NEAR(times[2] - times[0], g.trigger().fireRate, 1.5 / 60);
}

TEST(GenericTriggerEdges, ContinuousBurstRunsUntilRelease) {
  GenericStage g({24});
  g.ready_to_fire(true);  // first fire position: one shot per press of its own
  lock_script_kriss_2::auto_ = true;
  std::size_t m = g.mark();
  g.d.hold("trigger", 0.5);
  const int during = g.shots(m);
  // A tick can come up to one frame after fireRate has passed, so the slowest interval is fireRate
  // + 1/60. At a rate of 0.1 s that gives 0.5 / 0.1167, cut to at least 4 shots.
  EXPECT_GE(during, static_cast<int>(0.5 / (g.trigger().fireRate + 1.0 / 60)));
  g.d.wait(0.5);
  EXPECT_EQ(g.shots(m), during) << "release ends the burst";
}

TEST(GenericTriggerEdges, BarrelSmokeComesWithTheLastRoundAfterEnoughShots) {
  GenericStage g({24});
  g.ready_to_fire(true);
  g.safety_off();
  std::size_t m = g.mark();
  g.d.hold("trigger", 3);  // the whole magazine
  g.d.wait(0.3);
  ASSERT_EQ(bulletsNo::Bullets, 0);
  // 30 / 1.5 is 20, so the 30 shots of one full magazine pass the limit, and the puff comes once,
  // not again for each shot above it.
  EXPECT_EQ(g.plays(m, "smoke"), 1) << "30 shots since the last puff: more than 30 / 1.5";
  // One round fired alone is the last round too, but far too few shots.
  g.mag_button();
  g.seat_by_button();
  // The slide has to be racked before the magazine is dropped again: a drop from an uncharged
  // weapon leaves a count of 0, not the single chambered round wanted here.
  g.rack_by_button();
  g.mag_button();
  ASSERT_EQ(bulletsNo::Bullets, 1);
  m = g.mark();
  g.shoot();
  EXPECT_EQ(g.shots(m), 1);
  EXPECT_EQ(g.plays(m, "smoke"), 0);
}

TEST(GenericTriggerEdges, OnlyEveryOtherCaseOfAPressIsHeardLanding) {
  GenericStage g({21});
  g.ready_to_fire(false);
  for (int press = 0; press < 2; ++press) {
    std::size_t m = g.mark();
    g.d.hold("trigger", 0.55);
    // The wait gives the cases time to land before they are counted. A landing that slipped past
    // the next mark would be added to the wrong press.
    g.d.wait(0.8);
    const int shots = g.shots(m);
    ASSERT_GE(shots, 3);
    // Integer division rounds the half up: 3 shots give 2 landings, 4 give 2 and 5 give 3, so the
    // first case of a press is always a heard one. The second press shows that the alternation
    // starts afresh and does not carry on from the first.
    EXPECT_EQ(g.sounds(m, "case_land_heavy"), (shots + 1) / 2) << "press " << press;
  }
}

// The visible rounds of a transparent magazine hidden by the count before a
// shot, on a small fixture trigger.
TEST(GenericTriggerEdges, TransparentMagazineHidesRoundsByCount) {
  scene::log().clear();
  scene::Services s;
  s.scripts = &game_scripts();
  scene::World w(s);
  scene::GameObject& t = w.create("trigger");
  for (int i = 1; i <= 30; ++i) w.create("MetakT" + std::to_string(i)).add<scene::SpriteRenderer>();
  w.create("Opruga");
  // The object stays inactive while the script is added and Transp is set, so that the script
  // starts with the setting already in place. The other hand-built fixtures below follow the same
  // order.
  t.set_active(false);
  mguntrigger& trig = w.add_script<mguntrigger>(t);
  trig.Transp = true;
  t.set_active(true);
  w.frame(1.0f / 60);
  // Each row pairs a count with the numbers of the sprites it hides. Mostly that is the one just
  // above the count, so 12 hides 13, but from 24 to 28 two or three go together, and 26 and 27
  // hide the same three. From 30 upwards nothing is hidden.
  struct Case {
    int count;
    std::vector<int> hidden;
  } cases[] = {{0, {1}}, {1, {2}}, {12, {13}}, {23, {24}}, {24, {25, 26}}, {25, {26, 27, 28}},
               {26, {27, 28, 29}}, {27, {27, 28, 29}}, {28, {29, 30}}, {29, {30}}, {30, {}}, {40, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    // Every sprite is shown again before each row, or those hidden for an earlier count would turn
    // up in this row's list.
    for (int i = 1; i <= 30; ++i) w.find("MetakT" + std::to_string(i))->get<scene::SpriteRenderer>()->set_enabled(true);
    bulletsNo::Bullets = c.count;
    trig.GasiMetkove();
    std::vector<int> hidden;
    for (int i = 1; i <= 30; ++i)
      if (!w.find("MetakT" + std::to_string(i))->get<scene::SpriteRenderer>()->enabled()) hidden.push_back(i);
    EXPECT_EQ(hidden, c.hidden);
  }
  // The spring turns only for a seated magazine after a round left it.
  clip_scriptN::clipGore = true;
  // Both flags are static and have to be set by hand, as this small world has no magazine script
  // to do it. The count is still 40 from the last row, so only the spring can change in this call.
  mguntrigger::gasiti = true;
  trig.GasiMetkove();
  // Angles are read back in the range 0 to 360, so a turn of -1.3 degrees from rest appears as
  // 358.7. BulletsOn then brings the spring to 14 degrees.
  EXPECT_NEAR(w.find("Opruga")->local_euler().z, 360 - 1.3f, 1e-3);
  trig.BulletsOn();
  EXPECT_NEAR(w.find("Opruga")->local_euler().z, 14, 1e-3);
}

// ---- magazine and counter ------------------------------------------------------------

TEST(GenericMagazineEdges, SeatingFillsByTheCountItFinds) {
  // An empty weapon gets the magazine's 10 rounds, and a count of 1, the round in the chamber, is
  // kept on top to make 11. A count that is neither, such as 5, is left as it was found.
  struct Case {
    int before, after;
  } cases[] = {{0, 10}, {1, 11}, {5, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    GenericStage g({17});
    bulletsNo::Bullets = c.before;
    g.seat_by_button();
    EXPECT_EQ(bulletsNo::Bullets, c.after);
  }
}

TEST(GenericMagazineEdges, DroppingLeavesTheChamberedRound) {
  // With a closed bolt the chambered round stays, so a charged weapon keeps 1 and an uncharged one
  // 0, while unlimited ammunition leaves 1 either way. The open-bolt switch changes only the
  // charged count of exactly 30, which drops to 0; 31 and 12 still leave 1.
  struct Case {
    bool charged, unlimited, open_bolt;
    int before, after;
  } cases[] = {
      {true, false, false, 30, 1},  {false, false, false, 30, 0}, {false, true, false, 30, 1},
      {true, false, true, 30, 0},   {true, false, true, 31, 1},   {true, false, true, 12, 1},
      {true, true, true, 30, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "charged " << c.charged << " unlimited " << c.unlimited << " open bolt "
                                    << c.open_bolt << " count " << c.before);
    GenericStage g({24, c.unlimited ? std::vector{SettingsToggle::unlimited_ammo} : std::vector<SettingsToggle>{}});
    g.seat_by_button();
    // The switch, the charged flag and the count are written after the seating, because seating
    // fills the count itself and would overwrite the row's value.
    g.trigger().Thommy = c.open_bolt;
    gizmo::OnceReloaded = c.charged;
    bulletsNo::Bullets = c.before;
    g.mag_button();
    EXPECT_EQ(bulletsNo::Bullets, c.after);
    // A round left behind does not make a weapon charged: the uncharged row with unlimited
    // ammunition ends with a count of 1 and the flag still false.
    EXPECT_EQ(gizmo::OnceReloaded, c.charged && c.after > 0);
  }
}

TEST(GenericMagazineEdges, ASecondCommandWithinTheFlagDelayActsOnTheOldPosition) {
  GenericStage g({17});
  std::size_t m = g.mark();
  g.d.button(4);
  g.d.button(4);  // two frames later: the flags have not moved yet
  g.d.wait(0.2);
  // Both presses see the magazine as out, so the half lift is played twice and it ends halfway.
  // With 0.1 s between the presses, as in MagazineButtonsOnTheWeapon, the second one plays
  // clip_up_full and seats it.
  EXPECT_EQ(g.states(m, "clip"), (std::vector<std::string>{"clip_up", "clip_up"}));
  EXPECT_EQ(g.sounds(m, "mag_slide"), 2);
  EXPECT_TRUE(clip_scriptN::clipSredina);
  EXPECT_FALSE(clip_scriptN::clipGore);
}

TEST(GenericMagazineEdges, ThreeShakeHintsThenNone) {
  GenericStage g({19});
  for (int lift = 1; lift <= 4; ++lift) {
    SCOPED_TRACE(lift);
    g.mag_button();  // out -> half
    g.d.wait(1.1);
    EXPECT_EQ(g.w().find("ShakePhone(Clone)") != nullptr, lift <= 3) << "the hint comes 1 s after the lift";
    if (lift <= 3) EXPECT_EQ(g.w().find("ShakePhone(Clone)")->parent(), &g.obj("MasterParent"));
    g.mag_button();  // seated
    g.d.wait(1.0);
    EXPECT_EQ(g.w().find("ShakePhone(Clone)"), nullptr) << "and goes when the magazine is seated";
    // The third press takes the magazine out, so that each pass of the loop begins from the same
    // position and counts as a new lift.
    g.mag_button();  // out again
  }
  // A hint still waiting for its second is cancelled by the seating.
  GenericStage h({19});
  h.mag_button();
  h.mag_button();
  // The wait runs well past the hint's one second, so a hint that had not been cancelled would be
  // on show by now.
  h.d.wait(1.5);
  EXPECT_EQ(h.w().find("ShakePhone(Clone)"), nullptr);
}

// A magazine button on the weapon, and a magazine-release button that shows
// itself pressed while a press on a seated magazine lasts.
TEST(GenericMagazineEdges, MagazineButtonsOnTheWeapon) {
  GenericStage g({23});
  scene::World& w = g.w();
  scene::GameObject& root = *g.obj("rel_button").parent()->parent()->parent();
  scene::GameObject& call = w.create("mag_call", &root);
  call.set_local_position({-2.5f, -2.5f, -0.6f});
  call.add<scene::Collider2D>().size = {0.6f, 0.6f};
  w.add_script<pozoviSarzer>(call);
  // The object bears the name kButtonName, under which its clip events are logged and looked up
  // below.
  scene::GameObject& catch_ = w.create(clip_scriptN::kButtonName, &root);
  auto& player = catch_.add<scene::AnimationPlayer>();
  auto clip = std::make_shared<scene::AnimationClip>();
  clip->name = "clipButAn";
  clip->length = 0.1f;
  player.add_clip(clip);
  g.magazine().clipButton = true;
  g.magazine().anim2 = &player;
  // One frame lets the newly added parts start before the first tap reaches them.
  g.d.frames(1);

  std::size_t m = g.mark();
  g.d.tap("mag_call");
  // The pause lets the position flags move. Without it the second tap would repeat the half lift
  // and the magazine would not be seated.
  g.d.wait(0.1);
  g.d.tap("mag_call");
  g.d.wait(0.2);
  EXPECT_TRUE(clip_scriptN::clipGore) << "two presses of the weapon's button: half, then seated";
  EXPECT_EQ(g.states(m, "clip"), (std::vector<std::string>{"clip_up", "clip_up_full"}));
  EXPECT_EQ(g.clips(m, "clipButAn"), 0) << "the release button moves only for a seated magazine";

  m = g.mark();
  g.d.swipe("clip", platform::Swipe::down);
  g.d.wait(0.2);
  EXPECT_TRUE(clip_scriptN::clipDole);
  // One swipe is both a press and a release, so the same clip is logged twice, forwards at speed 1
  // and backwards at -1.
  EXPECT_EQ(g.since(m, "clip", clip_scriptN::kButtonName, "speed"), (std::vector<std::string>{"1", "-1"}))
      << "pressed in with the finger, let out at the release";
}

TEST(GenericMagazineEdges, WithoutShakeTheMagazineSeatsItself) {
  GenericStage g({23});
  g.magazine().ImaShake = false;
  std::size_t m = g.mark();
  g.mag_button();
  EXPECT_TRUE(clip_scriptN::clipSredina);
  g.d.wait(0.4);
  // The flags pass through the half position on the way: clipSredina is true just after the press,
  // and clipGore follows within 0.4 s with no second press.
  EXPECT_TRUE(clip_scriptN::clipGore);
  EXPECT_EQ(g.label(), "19/19");
  EXPECT_EQ(g.states(m, "clip"), (std::vector<std::string>{"clip_up"})) << "one clip all the way up";
}

// ---- action -------------------------------------------------------------------------------

TEST(GenericActionEdges, NoBulletsOutKeepsTheChamberedRound) {
  GenericStage g({19});
  g.ready_to_fire(true);
  g.action().NoBulletsOut = true;
  std::size_t m = g.mark();
  // The weapon is already charged, so each rack meets a round in the chamber. Button and hand are
  // both tried because each has to respect the setting.
  g.rack_by_button();
  g.rack_by_hand();
  EXPECT_EQ(g.bursts(m, "Meci"), 0);
  EXPECT_EQ(bulletsNo::Bullets, 15);
}

TEST(GenericActionEdges, DraggedSlideFollowsTheFingerHeldOpenTimesOnePointOne) {
  struct Case {
    bool held_open;
  } cases[] = {{false}, {true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held_open);
    GenericStage g({17});
    g.ready_to_fire(true);
    if (c.held_open)
      while (bulletsNo::Bullets > 0) g.shoot();
    // From rest the slide can only go back (to the right); held open, only
    // forward (to the left).
    const float dx = c.held_open ? -0.3f : 0.3f;
    // The starting place is read after the magazine has been shot empty, since a held-open slide
    // rests at the rear and not at its usual place.
    const float x0 = g.obj("rel_button").local_position().x;
    g.d.drag("rel_button", dx, 0);
    // The position is read while the finger is still down, because the release moves the slide. A
    // drag of 0.3 from rest gives x0 - 0.3, and one of -0.3 from the held-open place gives x0 +
    // 0.33.
    const float x = g.obj("rel_button").local_position().x;
    // The movement (not the position) is divided by Skala, the flipped
    // grandparent's -1, so the part follows the finger; held open, 1.1 times.
    EXPECT_NEAR(x, x0 - dx * (c.held_open ? 1.1f : 1.0f), 1e-3);
    g.d.release();
  }
}

TEST(GenericActionEdges, ReleasedAtTheRearWithNothingToChamber) {
  struct Case {
    bool toggling;
    bool charged_after;
  } cases[] = {{false, false}, {true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toggling);
    GenericStage g({19});
    g.action().NoAnimOnMouseUp = c.toggling;
    // XlockMax is negative, so its sign is turned to get a pull to the right. The factor and the
    // added 0.3 carry the finger beyond the end of the travel, so the release happens at the rear:
    // with XlockMax at -1 the drag would be 1.9.
    g.d.drag("rel_button", 1.6f * -g.action().XlockMax + 0.3f, 0);
    g.d.release();
    // The charged flag is checked only after two frames, to let the counter see the empty count
    // and clear it.
    g.d.frames(2);
    EXPECT_EQ(gizmo::OnceReloaded, c.charged_after) << "an empty weapon is uncharged by its counter";
  }
}

TEST(GenericActionEdges, TogglingHandleByButton) {
  GenericStage g({24});
  g.seat_by_button();
  g.action().NoAnimOnMouseUp = true;
  for (int press = 0; press < 4; ++press) {
    SCOPED_TRACE(press);
    std::size_t m = g.mark();
    g.rack_by_button();
    // Presses 0 and 2 charge the weapon and presses 1 and 3 undo it, each with its own clip. Four
    // presses show that the handle keeps alternating after a full round trip.
    EXPECT_EQ(gizmo::OnceReloaded, press % 2 == 0);
    EXPECT_EQ(g.clips(m, press % 2 == 0 ? "rel_part_fwd2" : "rel_part_back2", "rel_button"), 1);
    EXPECT_EQ(g.bursts(m, "Meci"), 0) << "a toggling handle never ejects";
  }
}

// ---- selector and hammer ----------------------------------------------------------------------

TEST(GenericSelectorEdges, SafetyOnLowersACockedHammerSlowly) {
  GenericStage g({17});
  g.ready_to_fire(true);
  ASSERT_TRUE(orozS::cocked);
  std::size_t m = g.mark();
  // ready_to_fire(true) has already moved the lever to fire, so this same button step now turns it
  // back.
  g.safety_off();  // the two-position lever: back to safe
  EXPECT_TRUE(swipeHoriz::locked);
  EXPECT_FALSE(orozS::cocked);
  EXPECT_EQ(g.states(m, "Oroz"), (std::vector<std::string>{"orozFwdSlow"}));
  EXPECT_EQ(g.clips(m, "triggerOdPola", "trigger"), 1);
}

TEST(GenericSelectorEdges, M1911HammerDownRefusesEverySafetyChange) {
  GenericStage g({17});
  g.trigger().M1911 = true;
  // The refusal depends on the hammer being down, so the test stops here if the stage opens with
  // it cocked.
  ASSERT_FALSE(orozS::cocked);
  std::size_t m = g.mark();
  g.safety_off();
  g.d.swipe("lock", platform::Swipe::left);
  g.d.wait(0.15);
  EXPECT_TRUE(swipeHoriz::locked);
  // The button and the swipe are separate ways to the lever, and each must be refused with a click
  // of its own, which makes two.
  EXPECT_EQ(g.sounds(m, "dry_click"), 2) << "refused, with the lever's refusal sound";
  EXPECT_EQ(g.clips(m, "locked_auto", "lock"), 0);
}

TEST(GenericSelectorEdges, DiagonalSwipePassesTwoTests) {
  GenericStage g({19});
  // The normal view starts with invert set. Clearing it makes right and up the directions that
  // take the safety off, so both halves of the diagonal ask for the same step.
  g.obj("lock").get<swipeHoriz>()->invert = false;
  std::size_t m = g.mark();
  g.d.drag("lock", 1.0f, 0.56f);  // about 29 degrees: right and up at once
  g.d.release();
  g.d.wait(0.15);
  EXPECT_FALSE(swipeHoriz::locked);
  EXPECT_EQ(g.clips(m, "locked_auto", "lock"), 2) << "the safety-off step ran twice";
  EXPECT_EQ(g.sounds(m, "safety_click"), 2);
}

TEST(GenericSelectorEdges, NoSafetyMeansBothFirePositions) {
  for (int weapon : {18, 21}) {
    SCOPED_TRACE(weapon);
    GenericStage g({weapon});
    EXPECT_FALSE(swipeHoriz::locked);
    EXPECT_TRUE(swipeHoriz::auto_);
    EXPECT_TRUE(swipeHoriz::fAutob);
  }
}

TEST(GenericSelectorEdges, AQuickSecondButtonPressKeepsThePosition) {
  GenericStage g({24});
  g.d.button(3);
  g.d.button(3);  // before the first step has settled
  g.d.wait(0.15);
  EXPECT_FALSE(swipeHoriz::locked);
  EXPECT_TRUE(swipeHoriz::auto_) << "still on the first fire position, not left with none";
  EXPECT_FALSE(swipeHoriz::fAutob);
  // Once the lever has settled, one more press has to reach the second fire position, which shows
  // that the quick press did not leave the selector stuck.
  g.safety_off();
  EXPECT_TRUE(swipeHoriz::fAutob);
}

// The zoom button asks the weapon's family whether its selector holds the
// zoom (the stage knows no selector script): only then does a step that
// keeps the view zoomed in bring the dragged weapon back to the centre.
TEST(GenericSelectorEdges, OnlyASelectorHoldingTheZoomRecentresAtAZoomStep) {
  for (bool holds : {false, true}) {
    SCOPED_TRACE(holds);
    GenericStage g({24});
    g.w().find("lock")->get<swipeHoriz>()->zoomLock = holds;
    scene::GameObject* drag = g.w().find("MasterParent_drag");
    ASSERT_NE(drag, nullptr);
    // The centre is noted before the weapon is moved away, so that the check does not depend on
    // where the stage places it.
    const scene::Vec3 home = drag->position();
    drag->set_position({2, 1, 1});
    g.d.tap("menu_Zoom");  // level 0 -> 1: a step that recentres only for the selector
    const scene::Vec3 at = drag->position();
    EXPECT_FLOAT_EQ(at.x, holds ? home.x : 2);
    EXPECT_FLOAT_EQ(at.y, holds ? home.y : 1);
  }
}

TEST(GenericHammerEdges, APressOnTheHammerWhileHeldOpenOnlyClicks) {
  GenericStage g({17});
  g.ready_to_fire(true);
  while (bulletsNo::Bullets > 0) g.shoot();
  ASSERT_TRUE(mguntrigger::zadnjiMetak);
  // The hammer's state is recorded and compared, not assumed, as the point is only that the tap
  // leaves it alone.
  const bool cocked = orozS::cocked;
  std::size_t m = g.mark();
  g.d.tap("Oroz");
  g.d.wait(0.2);
  EXPECT_EQ(orozS::cocked, cocked);
  EXPECT_TRUE(g.states(m, "Oroz").empty());
  EXPECT_EQ(g.sounds(m, "hammer_cock"), 1);
}

// ---- case and round copies, stock, set trigger --------------------------------------------------

class GenericFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    scene::log().clear();
    scene::log().set_echo(false);
    res = std::make_unique<scene::Resources>(GB_BUILD_DIR "/resources", game_scripts());
    scene::Services s;
    s.scripts = &game_scripts();
    s.resources = res.get();
    // A fixed seed makes the random draws the same in every run, so the test of the case flights
    // cannot pass one time and fail the next.
    s.seed = 5;
    w = std::make_unique<scene::World>(s);
    w->events().record(true);
    scene::GameObject& cam = w->create("Main Camera");
    cam.set_local_position({0, 0, -10});
    cam.add<scene::Camera>().orthographic_size = 5;
  }
  void run(double seconds) {
    // Adding 0.5 before the cut rounds to the nearest whole frame, so 0.25 s is 15 frames and a
    // product just under a whole number does not lose one.
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) w->frame(1.0f / 60);
  }
  std::vector<std::string> of(const std::string& kind, const std::string& field, const std::string& object = {}) {
    std::vector<std::string> out;
    // Events without the wanted field are skipped, so the list can be shorter than the number of
    // events. An empty object name takes events from every object.
    for (const scene::Event* e : w->events().of(kind, object))
      if (const std::string* v = e->get(field)) out.push_back(*v);
    return out;
  }
  // Members are destroyed in reverse order, so the world goes before the resources it was given a
  // plain pointer to. These two lines must keep their order.
  std::unique_ptr<scene::Resources> res;
  std::unique_ptr<scene::World> w;
};

TEST_F(GenericFixture, CaseAndRoundCopiesTakeTheWeaponsPictureAndOneOfFiveFlights) {
  struct Case {
    const char* tpl;
    const char* source;
    const char* prefix;
  } cases[] = {{CaureRif::kTemplate, "ShellSprite", CaureRif::kClipPrefix}, {MeciRif::kTemplate, "BulletSprite", MeciRif::kClipPrefix}};
  scene::GameObject& shell = w->create("ShellSprite");
  shell.add<scene::SpriteRenderer>().sprite = res->sprite("weapons/generic_fx/case_792");
  scene::GameObject& bullet = w->create("BulletSprite");
  bullet.add<scene::SpriteRenderer>().sprite = res->sprite("weapons/generic_fx/round_792");
  w->create("SoundObj").add<scene::AudioSource>().clip = res->audio_clip("case_land_heavy");
  scene::GameObject& anchor = w->create("Caure");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tpl);
    scene::TemplatePtr t = res->load_template(c.tpl);
    ASSERT_TRUE(t);
    // The events are cleared for each template, or the landings of the twelve case copies would be
    // counted again for the round copies.
    w->events().clear();
    std::vector<scene::GameObject*> copies;
    for (int i = 0; i < 12; ++i) copies.push_back(&w->instantiate(t, anchor.position(), scene::Quat::identity(), &anchor));
    run(0.1);
    auto played = of("clip", "clip");
    ASSERT_EQ(played.size(), 12u);
    std::set<std::string> seen(played.begin(), played.end());
    for (const std::string& p : seen) {
      ASSERT_EQ(p.rfind(c.prefix, 0), 0u) << p;
      const int k = std::stoi(p.substr(std::string(c.prefix).size()));
      EXPECT_TRUE(k >= 1 && k <= 5) << p;
    }
    // Twelve copies share five possible flights, so repeats are certain and only variety can be
    // asked for. A single flight for all would mean one draw was shared.
    EXPECT_GE(seen.size(), 2u) << "each copy draws its own flight";
    const scene::SpritePtr want = w->find(c.source)->get<scene::SpriteRenderer>()->sprite;
    for (scene::GameObject* o : copies) {
      EXPECT_EQ(o->name(), std::string(c.tpl).substr(7) + "(Clone)");
      EXPECT_EQ(o->get<scene::SpriteRenderer>()->sprite, want);
    }
    run(1.5);
    for (scene::GameObject* o : copies) EXPECT_FALSE(o->destroyed()) << "copies stay until the view controls remove them";
    const bool is_case = std::string(c.tpl) == CaureRif::kTemplate;
    EXPECT_EQ(of("sound", "clip", "SoundObj").size(), is_case ? 12u : 0u) << "a case copy plays SoundObj; a round copy does not";
  }
  EXPECT_TRUE(scene::log().errors().empty());
}

TEST_F(GenericFixture, LauncherStockEasesTheZoom) {
  scene::GameObject& stock = w->create("Drska_Levo");
  auto& p = stock.add<scene::AnimationPlayer>();
  auto clip = std::make_shared<scene::AnimationClip>();
  clip->name = "Gunstock";
  clip->length = 0.2f;
  p.add_clip(clip);
  stock.add<scene::AudioSource>();
  stock.add<scene::Collider2D>().size = {2, 1};
  stock.set_active(false);
  gunstock& g = w->add_script<gunstock>(stock);
  g.m203 = true;
  g.cock = res->audio_clip("hammer_cock");
  stock.set_active(true);
  run(0.05);
  scene::Camera& cam = *w->main_camera();
  // The handler is called directly, without a touch, so the test covers what the stock does and
  // not how a press finds it.
  g.on_release();  // unfold
  EXPECT_TRUE(gunstock::drska);
  run(0.25);
  // After 0.25 s the size should be 4.5. One frame moves it by 2/60, about 0.033, so the tolerance
  // of 0.05 allows for a step more or less.
  EXPECT_NEAR(cam.orthographic_size, 5 - 2 * 0.25, 0.05) << "2 units a second towards 3.7";
  run(1.0);
  // The way from 5 to 3.7 takes 0.65 s at this speed, so after 1.25 s the zoom has arrived and
  // must have stopped there without overshooting.
  EXPECT_NEAR(cam.orthographic_size, 3.7f, 1e-3);
  g.on_release();  // fold
  EXPECT_FALSE(gunstock::drska);
  run(0.3);
  EXPECT_NEAR(cam.orthographic_size, 3.7f + 0.6f, 0.05);
  EXPECT_EQ(of("clip", "speed", "Drska_Levo"), (std::vector<std::string>{"1", "-1"}));
  EXPECT_EQ(of("sound", "clip", "Drska_Levo").size(), 2u);
}

TEST_F(GenericFixture, SetTriggerSetsTheMainTriggerOnce) {
  auto state_clip = [](const char* n) {
    auto c = std::make_shared<scene::AnimationClip>();
    c->name = n;
    c->length = 0.1f;
    return c;
  };
  scene::GameObject& main = w->create("Okidac");
  auto& an = main.add<scene::Animator>();
  // The main trigger has its own animator with just this state, so setMainTrig in the list below
  // shows that the set trigger reached the other object.
  an.add_state({"setMainTrig", state_clip("m"), 1, false});
  scene::GameObject& set = w->create("SetTrigger");
  auto& own = set.add<scene::Animator>();
  own.add_state({"setTriggerBack", state_clip("b"), 1, false});
  own.add_state({"setTriggerFwd", state_clip("f"), 1, false});
  set.add<scene::AudioSource>();
  set.set_active(false);
  setTrigger& st = w->add_script<setTrigger>(set);
  st.trigPress = res->audio_clip("trigger");
  st.trigRelease = res->audio_clip("trigger_reset");
  st.Off = res->audio_clip("dry_click");
  set.set_active(true);
  run(0.05);
  w->events().clear();  // the animators' default states
  st.on_press();
  EXPECT_TRUE(setTrigger::prstDole);
  st.on_release();
  EXPECT_TRUE(setTrigger::isSet);
  // With the trigger already set, this second pull adds only the dry click: the state list still
  // holds one entry for each of the three states.
  st.on_press();
  st.on_release();
  EXPECT_EQ(of("animator", "state"), (std::vector<std::string>{"setTriggerBack", "setMainTrig", "setTriggerFwd"}));
  EXPECT_EQ(of("sound", "clip", "SetTrigger"), (std::vector<std::string>{"trigger", "trigger_reset", "dry_click"}));
}

// ---- shared flags -------------------------------------------------------------------------------

TEST_F(GenericFixture, ATriggerAloneNeverFires) {
  scene::GameObject& t = w->create("trigger");
  t.add<scene::Collider2D>().size = {1, 1};
  t.add<scene::AudioSource>();
  t.set_active(false);
  mguntrigger& trig = w->add_script<mguntrigger>(t);
  trig.Locked = res->audio_clip("dry_click");
  trig.GunShot = res->audio_clip("shot_9mm_1");
  trig.OrozFree = true;
  t.set_active(true);
  run(0.3);
  for (int press = 0; press < 3; ++press) {
    // The trigger stands at the world's origin with a collider one unit wide, so the touch is
    // aimed at the origin as the camera shows it.
    w->input().touch_down(0, w->main_camera()->world_to_screen({0, 0, 0}));
    run(0.2);
    w->input().touch_up(0);
    run(0.1);
  }
  auto sounds = of("sound", "clip", "trigger");
  // Each press must be heard as refused. Counting only the missing shots would also pass if the
  // touches never reached the trigger.
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "dry_click"), 3);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "shot_9mm_1"), 0);
}

// The held-open flag does not outlive its weapon: the next generic weapon's
// trigger clears it when it starts, and the stage clears it at every
// creation, so that a weapon without the generic trigger (here the
// placeholder at position 0) never inherits it.
TEST(GenericSharedFlags, AHeldOpenSlideIsForgottenByTheNextWeapon) {
  struct Case {
    int next;
    const char* counter;  // "" when the next weapon has no generic counter
  } cases[] = {{24, "0/30"}, {0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.next);
    GenericStage g({17});
    g.ready_to_fire(true);
    while (bulletsNo::Bullets > 0) g.shoot();
    ASSERT_TRUE(mguntrigger::zadnjiMetak);
    // The change goes through the menu in the same world, because the held-open flag is static and
    // the test is about what survives from one weapon to the next.
    g.w().find_any("_init")->get<main_init>()->btn_menu_back();
    g.d.frames(1);
    g.d.set_pref_int(pref::kMenuPosition, c.next);
    g.show_stage();
    g.d.wait(0.6);
    EXPECT_FALSE(mguntrigger::zadnjiMetak);
    if (*c.counter) {
      EXPECT_EQ(g.label(), c.counter);
      EXPECT_TRUE(swipeHoriz::locked) << "its own lever, on safe";
      EXPECT_FALSE(gizmo::OnceReloaded);
    } else {
      ASSERT_NE(g.w().find("trigger"), nullptr);
      // The placeholder has an object named "trigger" but no mguntrigger on it, so in this case
      // the flag can only have been cleared by the stage.
      EXPECT_EQ(g.w().find("trigger")->get<mguntrigger>(), nullptr) << "no generic trigger to clear it";
    }
  }
}

}  // namespace
}  // namespace gb::generic_test
