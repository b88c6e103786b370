// action_test.cpp: the shotgun action on a small fixture: the pump's drag
// through its zones in a mirrored frame, the button strokes, the extraction
// of live rounds and fired shells, shakes, lever swipes, a transparent
// tube, the held-open slide of a non-pump action, the shake hint and the
// advertisement pacing.
#include <gtest/gtest.h>

#include "scene/host.h"
#include "shell/host_methods.h"
#include "shotgun_fixture.h"
#include "stage/main_init.h"
#include "weapons/generic/mguntrigger.h"

namespace gb::shotgun_test {
namespace {

// Drags in world units: further than the fore-end travels, each frame of
// the drag landing in the zones the action needs on its way.
constexpr float kPull = 1.6f, kPush = -1.3f;

// Fixture parts with their defaults except for the action's settings, passed as bare JSON members
// without the enclosing braces.
FixtureParts action_fields(const std::string& fields) {
  FixtureParts p;
  p.action = fields;
  return p;
}

// One full stroke by finger. The drag back opens the action and feeds; the drag forward closes it
// and raises the round. Both overshoot the travel, so the fore-end must stop at its ends and not
// follow the finger past them.
TEST(ShotgunAction, PumpDraggedBackAndForwardFeedsOnceAndFollowsTheFinger) {
  Fixture f;
  bulletsNo::Bullets = 3;
  // Marked once for the whole stroke, so the sound counts below are totals: slide_back must still
  // be 1 after the way forward.
  std::size_t m = f.mark();
  // The fore-end's frame is mirrored: pulling it to the right takes it back.
  f.d.drag("rel_button", kPull, 0);
  EXPECT_FLOAT_EQ(f.fore_end_x(), kTravel) << "held at the rear stop";
  EXPECT_TRUE(gizmoShotgun::MaxLeftPos);
  EXPECT_FALSE(gizmoShotgun::desno) << "the tube is closed while the action is open";
  EXPECT_TRUE(gizmoShotgun::OnceReloaded) << "the next round is fed";
  f.d.release();
  f.d.frames(2);
  EXPECT_FLOAT_EQ(f.fore_end_x(), kTravel) << "a pump stays where it is let go";
  EXPECT_EQ(f.sounds(m, "slide_back"), 1);
  EXPECT_EQ(f.sounds(m, "slide_fwd"), 0);

  f.d.drag("rel_button", kPush, 0);
  f.d.release();
  f.d.frames(2);
  EXPECT_FLOAT_EQ(f.fore_end_x(), 0);
  EXPECT_FALSE(gizmoShotgun::MaxLeftPos);
  EXPECT_TRUE(gizmoShotgun::desno);
  // Still true after closing: the round fed on the way back is now the chambered one. reloaded is
  // false again, so it no longer holds back a shot.
  EXPECT_TRUE(gizmoShotgun::OnceReloaded);
  EXPECT_FALSE(gizmoShotgun::reloaded);
  EXPECT_EQ(f.sounds(m, "slide_back"), 1) << "one opening sound per rear-stop contact";
  EXPECT_EQ(f.sounds(m, "slide_fwd"), 1);
  EXPECT_EQ(f.count(f.since(m, "clip", "rel_button"), "UbaciMetak"), 1) << "the round rises once on the way forward";
  EXPECT_EQ(bulletsNo::Bullets, 3) << "feeding takes nothing off the count";
}

TEST(ShotgunAction, PumpLetGoShortOfTheRearStaysClosedAndReleasedNearTheFrontCloses) {
  Fixture f;
  bulletsNo::Bullets = 2;
  f.d.drag("rel_button", 0.5f, 0);  // into the first third only
  f.d.release();
  f.d.frames(2);
  EXPECT_FALSE(gizmoShotgun::MaxLeftPos);
  EXPECT_FALSE(gizmoShotgun::OnceReloaded) << "nothing was fed";
  // To the rear, then forward into the front zone and let go there.
  f.d.drag("rel_button", kPull, 0);
  f.d.release();
  f.d.drag("rel_button", -0.98f, 0);  // ends at about -0.22, short of the front stop
  // The mark comes after the drag and before the release, so the closing sound counted is the one
  // the letting go makes.
  std::size_t m = f.mark();
  f.d.release();
  f.d.frames(2);
  EXPECT_FALSE(gizmoShotgun::MaxLeftPos) << "released in the front zone: closed";
  EXPECT_TRUE(gizmoShotgun::desno);
  EXPECT_EQ(f.sounds(m, "slide_fwd"), 1);
}

// The button sends two messages, ReloadBack on the press and ReloadFwd on the release. What the
// press does depends on whether the action is open already, so both starting states are tried.
TEST(ShotgunAction, ButtonPressOpensAndReleaseCloses) {
  Fixture f;
  bulletsNo::Bullets = 4;
  std::size_t m = f.mark();
  f.send("rel_button", "ReloadBack");
  EXPECT_TRUE(gizmoShotgun::MaxLeftPos);
  EXPECT_TRUE(gizmoShotgun::reloaded) << "no shot while the stroke holds a round";
  EXPECT_TRUE(gizmoShotgun::OnceReloaded);
  f.send("rel_button", "ReloadFwd");
  EXPECT_FALSE(gizmoShotgun::MaxLeftPos);
  EXPECT_FALSE(gizmoShotgun::reloaded);
  EXPECT_EQ(f.since(m, "clip", "rel_button"), (std::vector<std::string>{"rel_part_back2", "rel_part_fwd2"}));
  // A press while the pump stands open closes it; that release does nothing.
  f.d.drag("rel_button", kPull, 0);
  f.d.release();
  ASSERT_TRUE(gizmoShotgun::MaxLeftPos);
  m = f.mark();
  f.send("rel_button", "ReloadBack");
  EXPECT_FALSE(gizmoShotgun::MaxLeftPos);
  f.send("rel_button", "ReloadFwd");
  EXPECT_EQ(f.since(m, "clip", "rel_button"), (std::vector<std::string>{"rel_part_fwd2"}));
}

// Working the action over a live round: only a gatling-set action throws it
// out (once per stroke, off the count); a fired shell always comes out.
TEST(ShotgunAction, ExtractionByModelAndChamber) {
  // Each row gives the start and the expected end of one stroke. In the first, a gatling action
  // with 3 rounds and a live one chambered throws that out, leaving 2 with the next chambered. In
  // the third the only round goes, leaving 0 and an empty chamber. In the fourth a fired shell
  // comes out and the count stays at 2.
  struct Case {
    bool gatling;
    int count;
    bool fired;
    int count_after;
    int rounds_out, shells_out;
    bool chambered_after;
  } cases[] = {
      {true, 3, false, 2, 1, 0, true},  {false, 3, false, 3, 0, 0, true}, {true, 1, false, 0, 1, 0, false},
      {true, 2, true, 2, 0, 1, true},   {false, 0, true, 0, 0, 1, false},
  };
  for (const Case& c : cases) {
    // Both ways of working the action must give the same result, so each row runs twice, with a
    // new fixture each time.
    for (bool by_button : {true, false}) {
      SCOPED_TRACE(testing::Message() << "gatling " << c.gatling << " count " << c.count << " fired " << c.fired
                                      << (by_button ? " button" : " drag"));
      Fixture f(action_fields(c.gatling ? R"("gatling": true)" : ""));
      bulletsNo::Bullets = c.count;
      // The chamber is set by hand to hold either a live round or a fired shell, never both. With
      // no rounds and nothing fired it would be empty.
      gizmoShotgun::OnceReloaded = !c.fired && c.count > 0;
      shotguntrigger::Shooted = c.fired;
      std::size_t m = f.mark();
      if (by_button) {
        f.send("rel_button", "ReloadBack");
        // A frame passes between press and release, so that the opening and the closing do not
        // fall in the same frame.
        f.d.frames(1);
        f.send("rel_button", "ReloadFwd");
      } else {
        f.d.drag("rel_button", kPull, 0);
        f.d.release();
        f.d.drag("rel_button", kPush, 0);
        f.d.release();
      }
      // Long enough for the slowest case: by the button a shell leaves after about 0.19 s and
      // lands 0.7 s later, at 0.89 s.
      f.d.wait(1.2);
      EXPECT_EQ(bulletsNo::Bullets, c.count_after);
      EXPECT_EQ(f.emitted(m, "Meci"), c.rounds_out);
      EXPECT_EQ(f.emitted(m, "Caure"), c.shells_out);
      // 18 smoke particles go with each shell, so a row that throws out a live round, or nothing,
      // must show none.
      EXPECT_EQ(f.emitted(m, "SmokeC"), 18 * c.shells_out) << "smoke from the open chamber with each shell";
      EXPECT_EQ(f.sounds(m, "round_drop"), c.rounds_out);
      EXPECT_EQ(f.sounds(m, "case_land_1"), c.shells_out);
      EXPECT_EQ(gizmoShotgun::OnceReloaded, c.chambered_after);
      EXPECT_FALSE(shotguntrigger::Shooted);
    }
  }
}

// Times a fired shell from the opening to its leaving the gun, then to its landing. The delay
// before it leaves depends on how the action was opened; the fall does not.
TEST(ShotgunAction, FiredShellComesOutLaterWhenTheButtonOpens) {
  for (bool by_button : {false, true}) {
    SCOPED_TRACE(by_button ? "button" : "shake");
    Fixture f;
    shotguntrigger::Shooted = true;
    const double t0 = f.w().time().time;
    if (by_button)
      f.send("rel_button", "ReloadBack");
    else
      f.d.shake();
    f.d.wait(1.2);
    // -1 means not seen yet and keeps the first match of each kind. If an event never comes, the
    // value stays at -1 and the checks below fail.
    double out = -1, landed = -1;
    for (const scene::Event& e : f.d.events()) {
      if (out < 0 && e.kind == "particles" && e.object == "Caure") out = e.time;
      if (landed < 0 && e.kind == "sound" && *e.get("clip") == "case_land_1") landed = e.time;
    }
    const double delay = by_button ? 0.19 : 0.02;
    // The tolerances are frames at 60 a second: two and a half for the shell leaving, one and a
    // half for its fall.
    EXPECT_NEAR(out - t0, delay, 2.5 / 60);
    EXPECT_NEAR(landed - out, 0.7, 1.5 / 60);
  }
}

TEST(ShotgunAction, AShakeOpensTheNextClosesAndShakesTooCloseAreIgnored) {
  Fixture f;
  bulletsNo::Bullets = 2;
  std::size_t m = f.mark();
  f.d.shake();
  EXPECT_FALSE(gizmoShotgun::desno) << "opened";
  EXPECT_TRUE(gizmoShotgun::reloaded);
  f.d.wait(0.1);  // 0.2 s after the first: ignored
  f.d.shake();
  EXPECT_FALSE(gizmoShotgun::desno);
  f.d.wait(0.3);
  f.d.shake();
  EXPECT_TRUE(gizmoShotgun::desno) << "closed";
  EXPECT_FALSE(gizmoShotgun::reloaded);
  EXPECT_TRUE(gizmoShotgun::OnceReloaded);
  // Three shakes but two clips: the ignored one may not start an animation either.
  EXPECT_EQ(f.since(m, "clip", "rel_button"), (std::vector<std::string>{"rel_part_back2", "rel_part_fwd2"}));
  f.d.wait(1);
  EXPECT_TRUE(f.w().find_name_contains("ShakeShotgun").empty()) << "a shake teaches nothing";
}

// As set by default, a swipe to the right opens the lever and one to the left closes it; invert
// swaps the two. Each row tries an opening swipe and then a closing one, and says which should
// take effect.
TEST(ShotgunAction, LeverSwipesByDirectionAndSetting) {
  struct Case {
    bool invert, vertical;
    platform::Swipe opening, closing;  // swipes tried in turn
    bool opens, closes;
  } cases[] = {
      {false, false, platform::Swipe::right, platform::Swipe::left, true, true},
      {true, false, platform::Swipe::left, platform::Swipe::right, true, true},
      {false, false, platform::Swipe::left, platform::Swipe::left, false, false},  // a closed lever does not close
      {false, true, platform::Swipe::right, platform::Swipe::left, false, false},  // vertical: swipes ignored
      {true, true, platform::Swipe::left, platform::Swipe::right, true, true},     // invert keeps them
      {false, false, platform::Swipe::up, platform::Swipe::down, false, false},    // too steep
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "invert " << c.invert << " vertical " << c.vertical << " swipes "
                                    << static_cast<int>(c.opening) << "," << static_cast<int>(c.closing));
    FixtureParts p;
    // sacmara is switched off because a lever gun is not a pump. The optional members bring their
    // own leading comma, which keeps the joined text valid.
    p.action = std::string(R"("leverAction": true, "sacmara": false)") + (c.invert ? R"(, "invert": true)" : "") +
               (c.vertical ? R"(, "vertical": true)" : "");
    p.lever = true;
    Fixture f(p);
    bulletsNo::Bullets = 3;
    f.d.swipe("rel_button", c.opening);
    f.d.wait(0.2);
    EXPECT_EQ(!gizmoShotgun::desno, c.opens);
    EXPECT_EQ(f.action().done, c.opens);
    // Marked after the opening swipe, so the animator states looked at below belong to the closing
    // one.
    std::size_t m = f.mark();
    f.d.swipe("rel_button", c.closing);
    f.d.wait(0.2);
    // Closing is judged by the animator's state and not by desno, which is also true for a lever
    // that never opened.
    const bool closed = f.count(f.since(m, "animator", "Repertir", "state"), "repetirDesno") == 1;
    EXPECT_EQ(closed, c.closes);
    if (c.closes) {
      EXPECT_TRUE(gizmoShotgun::OnceReloaded);
    }
  }
}

// Opening the action with a given count hides certain rounds in the see-through tube: 2 left hides
// the first and second, 3 the third, 4 the fourth, while 1, 5 and 6 hide none. The expected lists
// are in rising order, as the loop below gathers them.
TEST(ShotgunAction, TransparentTubeLosesTheFedRoundsByCount) {
  struct Case {
    int count;
    std::vector<int> hidden;
  } cases[] = {{1, {}}, {2, {1, 2}}, {3, {3}}, {4, {4}}, {5, {}}, {6, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    FixtureParts p;
    p.action = R"("Transp": true)";
    p.tube = true;
    Fixture f(p);
    bulletsNo::Bullets = c.count;
    f.send("rel_button", "ReloadBack");
    std::vector<int> hidden;
    for (int i = 1; i <= 4; ++i)
      if (!f.shown("MetakT" + std::to_string(i))) hidden.push_back(i);
    EXPECT_EQ(hidden, c.hidden);
  }
}

TEST(ShotgunAction, NonPumpButtonOverAHeldOpenSlideOnlyMovesThePart) {
  Fixture f(action_fields(R"("sacmara": false)"));
  // The held-open slide is set up by hand through the trigger's statics: the flag, and the
  // position the slide is held at.
  mguntrigger::zadnjiMetak = true;
  mguntrigger::BoltPos = {-1.0f, 0, 0};
  std::size_t m = f.mark();
  f.send("rel_button", "ReloadBack");
  // The part goes 0.07 beyond the held slide: -1.0 - 0.07 = -1.07. The press moves it without
  // playing a clip; the release plays the closing one and clears the flag.
  EXPECT_NEAR(f.fore_end_x(), -1.07f, 1e-5);
  EXPECT_TRUE(f.since(m, "clip", "rel_button").empty());
  f.send("rel_button", "ReloadFwd");
  EXPECT_FALSE(mguntrigger::zadnjiMetak);
  EXPECT_EQ(f.since(m, "clip", "rel_button"), (std::vector<std::string>{"rel_part_fwd2"}));
}

TEST(ShotgunAction, TheShakeHintShowsAtMostTwiceAndNeverTwiceAtOnce) {
  Fixture f;
  // Counts every hint created since the driver's log began, not since a mark, so the results below
  // are running totals.
  auto hints = [&] {
    int n = 0;
    for (const scene::Event& e : f.d.events()) n += e.kind == "created" && e.object == gizmoShotgun::kHintCopy;
    return n;
  };
  f.d.wait(0.6);  // past the removal of a hint left from before the weapon was shown
  for (int i = 0; i < 3; ++i) {  // three strokes while the first hint shows
    f.send("rel_button", "ReloadBack");
    f.send("rel_button", "ReloadFwd");
    f.d.wait(0.4);
  }
  EXPECT_EQ(hints(), 1);
  // Without a limit these three strokes would bring the total to 1 + 3 = 4. It must stop at 2.
  for (int i = 0; i < 3; ++i) {  // each after the last hint has gone
    f.d.wait(5);
    f.send("rel_button", "ReloadBack");
    f.send("rel_button", "ReloadFwd");
  }
  f.d.wait(1);
  EXPECT_EQ(hints(), 2);
}

// The limit is 15 shots with limited ammunition and 20 with unlimited, that is three and four
// times five. The rows take 14 and 15 to fix the first limit exactly, and 15 again to show that it
// does not hold for unlimited.
TEST(ShotgunAction, AdvertisementAfterThreeTubesOfShotsFourWithUnlimitedAmmunition) {
  struct Case {
    bool unlimited;
    int shots;
    bool advert;
  } cases[] = {{false, 14, false}, {false, 15, true}, {true, 15, false}, {true, 20, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "unlimited " << c.unlimited << " shots " << c.shots);
    Fixture f;
    main_init::_unlimitAmmo = c.unlimited;
    shotguntrigger::P = c.shots;
    f.send("rel_button", "SarzerReklama");
    EXPECT_EQ(f.d.host().count(host::kMagazineAdvert), c.advert ? 1u : 0u);
    // The shot count goes back to 0 only when the advertisement is asked for; otherwise it is kept
    // and goes on growing towards the limit.
    EXPECT_EQ(shotguntrigger::P, c.advert ? 0 : c.shots);
    // The setting is static and would carry over into later tests. A failed EXPECT does not leave
    // the loop body, so this line is reached after a failure too.
    main_init::_unlimitAmmo = false;
  }
}

}  // namespace
}  // namespace gb::shotgun_test
