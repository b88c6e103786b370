// trigger_safety_hammer_test.cpp: the shotgun trigger, safety lever and
// hammer on a small fixture: the dry clicks by reason, one shot per stroke
// while held, the single-shot latch, the hammer's positions and what the
// trigger makes of them, the recoil by model, the shot's takes and pitch,
// the barrel smoke, the placement of the stage's rain, and the safety by
// swipe, button and view.
#include <gtest/gtest.h>

#include <set>

#include "shotgun_fixture.h"
#include "stage/main_init.h"
#include "weapons/shot_take.h"

namespace gb::shotgun_test {
namespace {

// One pull of the trigger by the fire button's way: every frame it is held.
void pull(Fixture& f, double seconds = 0.1) {
  f.d.hold("trigger", seconds);
  // The extra frame comes after the hold has ended, so the let-go is played out before the caller
  // counts sounds; the trigger_reset expected after a pull belongs to it.
  f.d.frames(1);
}

// Clicks add up by reason, not by pull. "Everything wrong" has four reasons at once (empty
// chamber, open stroke, no rounds, safety on) and so four clicks. The last round fires once and
// then clicks twice, because that shot leaves both the chamber and the count empty.
TEST(ShotgunTrigger, DryClicksOncePerReasonOnTheFirstFrameOfAPull) {
  struct Case {
    const char* what;
    bool chambered, reloaded, locked;
    int count;
    int shots, clicks;
  } cases[] = {
      {"ready: the shot empties the chamber", true, false, false, 3, 1, 1},
      {"the last round: empty chamber and count", true, false, false, 1, 1, 2},
      {"chamber empty", false, false, false, 3, 0, 1},
      {"a round held by an open stroke", true, true, false, 3, 0, 1},
      {"no rounds", true, false, false, 0, 0, 1},
      {"safety on", true, false, true, 3, 0, 1},
      {"everything wrong", false, true, true, 0, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    // The state under test lives in statics shared by the whole process, so each case sets all
    // four after its fixture is built and inherits nothing from the case before.
    bulletsNo::Bullets = c.count;
    gizmoShotgun::OnceReloaded = c.chambered;
    gizmoShotgun::reloaded = c.reloaded;
    swipeLockShotgun::locked = c.locked;
    std::size_t m = f.mark();
    // Half a second spans many frames, so a reason that clicked on every held frame would
    // overshoot the expected counts.
    pull(f, 0.5);
    EXPECT_EQ(f.shots(m), c.shots);
    EXPECT_EQ(f.clicks(m), c.clicks);
    // Only a shot takes a round: 3 becomes 2 when ready, while a refused pull leaves the count
    // alone.
    EXPECT_EQ(bulletsNo::Bullets, c.count - c.shots);
    EXPECT_EQ(f.sounds(m, "trigger_reset"), 1) << "the trigger let go";
  }
}

// Held without the single-shot latch, the trigger fires again as soon as
// the action has been worked; with the latch it waits for a new pull.
TEST(ShotgunTrigger, HeldTriggerFiresOncePerStrokeAndTheLatchWaitsForANewPull) {
  // Both modes end at two shots and 5 - 2 = 3 rounds, by different ways. Held fire spends its
  // second round as soon as the stroke closes, so the last pull finds the chamber empty. The
  // latched trigger keeps that round chambered through the hold and fires it on the last pull.
  for (bool semi : {false, true}) {
    SCOPED_TRACE(semi ? "SemiAuto" : "held fire");
    FixtureParts p;
    if (semi) p.trigger = R"("SemiAuto": true)";
    Fixture f(p);
    f.chambered(5);
    std::size_t m = f.mark();
    f.d.press("trigger");
    f.d.wait(0.5);
    EXPECT_EQ(f.shots(m), 1) << "one round per stroke";
    // The stroke is worked while the trigger stays held, back before forward, with a frame between
    // so that each half is taken by itself.
    f.send("rel_button", "ReloadBack");
    f.d.frames(1);
    f.send("rel_button", "ReloadFwd");
    f.d.wait(0.3);
    EXPECT_EQ(f.shots(m), semi ? 1 : 2);
    f.d.release();
    f.d.frames(1);
    pull(f);
    EXPECT_EQ(f.shots(m), 2);
    EXPECT_EQ(bulletsNo::Bullets, 3);
  }
}

TEST(ShotgunTrigger, HammerModelFiresOnlyFromFullCockInEveryMode) {
  for (bool semi : {true, false}) {
    SCOPED_TRACE(semi ? "SemiAuto" : "held fire");
    FixtureParts p;
    p.hammer = true;
    // The hammer part alone does not make the trigger heed it; the "Oroz" flag does that, so both
    // are set here.
    p.trigger = semi ? R"("Oroz": true, "SemiAuto": true)" : R"("Oroz": true)";
    Fixture f(p);
    // With a round chambered and four in the count, the hammer is the one reason left for the
    // first two pulls to be refused.
    f.chambered(4);
    std::size_t m = f.mark();
    pull(f);  // hammer down
    EXPECT_EQ(f.shots(m), 0);
    EXPECT_EQ(f.clicks(m), 1) << "the hammer is not cocked";
    f.d.tap("oroz");  // half cock
    EXPECT_TRUE(f.hammer().halfCocked);
    m = f.mark();
    pull(f);
    EXPECT_EQ(f.shots(m), 0) << "half cock holds the hammer";
    EXPECT_EQ(f.clicks(m), 1);
    EXPECT_TRUE(f.hammer().halfCocked) << "a pull does not drop it from half cock";
    f.d.tap("oroz");  // full cock
    ASSERT_TRUE(orozShotgun::cocked);
    // A new mark after the taps keeps the half-cock and full-cock animations out of the list,
    // which must hold the hammer's fall and nothing else.
    m = f.mark();
    pull(f, 0.5);
    EXPECT_EQ(f.shots(m), 1);
    EXPECT_FALSE(orozShotgun::cocked) << "the hammer fell";
    EXPECT_EQ(f.since(m, "animator", "oroz", "state"), (std::vector<std::string>{"orozDeCockF"}));
    // The hammer is down again too by now, yet the rest of the hold adds no click for it: the one
    // click is for the chamber.
    EXPECT_EQ(f.clicks(m), 1) << "the chamber is empty now";
  }
}

TEST(ShotgunHammer, EachPressOrButtonMovesItOneStep) {
  for (bool by_button : {false, true}) {
    SCOPED_TRACE(by_button ? "LockState" : "press");
    FixtureParts p;
    p.hammer = true;
    Fixture f(p);
    // The steps run in a ring: down, half, full, and down again. The fourth step repeats the first
    // to show that the ring closes. Half and full are never set together, and only letting the
    // hammer down is played softer, at 0.6.
    struct Step {
      const char* state;
      const char* volume;
      bool half, full;
    } steps[] = {{"orozHalfCock", "1", true, false}, {"orozFullCock", "1", false, true},
                 {"orozDeCock", "0.6", false, false}, {"orozHalfCock", "1", true, false}};
    for (const Step& s : steps) {
      SCOPED_TRACE(s.state);
      std::size_t m = f.mark();
      if (by_button)
        f.send("oroz", "LockState");
      else
        f.d.tap("oroz");
      EXPECT_EQ(f.since(m, "animator", "oroz", "state"), (std::vector<std::string>{s.state}));
      EXPECT_EQ(f.since(m, "sound", "oroz", "volume"), (std::vector<std::string>{s.volume}));
      EXPECT_EQ(f.hammer().halfCocked, s.half);
      EXPECT_EQ(orozShotgun::cocked, s.full);
    }
  }
}

TEST(ShotgunTrigger, RecoilAndShotPitchByModelFollowingTheGameSpeed) {
  struct Case {
    const char* flags;
    const char* clip;
    const char* speed;
    float pitch;  // the model's own pitch for its shot, varied a few per cent a shot
  } cases[] = {
      {R"("Chainsaw": true)", "Chainsaw_recoil", "1", 1.3f},
      {R"("Chainsaw": false, "c6_12": true)", "C6_12recoil", "0.7", 1},
      {R"("Chainsaw": false)", "recoil", "1", 1},
  };
  for (const Case& c : cases) {
    for (float speed : {1.0f, 0.5f, 0.2f}) {
      SCOPED_TRACE(testing::Message() << c.clip << " at game speed " << speed);
      FixtureParts p;
      p.trigger = c.flags;
      Fixture f(p);
      f.w().set_time_scale(speed);
      f.chambered(3);
      std::size_t m = f.mark();
      pull(f);
      // The clip's own speed is expected unscaled at each game speed, so 0.7 stays 0.7 even at
      // 0.2; of the two, only the shot's pitch follows the game.
      EXPECT_EQ(f.since(m, "clip", "MasterParent"), (std::vector<std::string>{c.clip}));
      EXPECT_EQ(f.since(m, "clip", "MasterParent", "speed"), (std::vector<std::string>{c.speed}));
      // The pitch follows the game speed down to one half and no further: at 0.2 the factor is
      // 0.5, so the chainsaw model's shot is centred on 1.3 * 0.5 = 0.65.
      const float factor = std::max(speed, 0.5f);
      // The shot is the first sound of the pull, ahead of the dry click and the reset; at(0)
      // throws if nothing was played.
      const float shot_pitch = std::stof(f.since(m, "sound", "trigger", "pitch").at(0));
      EXPECT_NEAR(shot_pitch, c.pitch * factor, c.pitch * factor * weapons::kShotPitchSpread + 1e-4f);
      auto* aud = f.w().find("trigger")->get<scene::AudioSource>();
      EXPECT_NEAR(aud->pitch(), shot_pitch, 1e-4) << "the recoil leaves the shot's pitch as it is";
    }
  }
}

TEST(ShotgunTrigger, ShotTakesNeverRepeatBackToBackAndEachShotHasItsOwnLevel) {
  FixtureParts p;
  // The list names two takes, but three different ones are expected below: the trigger's own shot
  // clip joins the draw.
  p.trigger = R"("GunShotVariants": ["shot_9mm_2", "shot_9mm_3"])";
  Fixture f(p);
  main_init::_unlimitAmmo = true;
  bulletsNo::Bullets = 1;
  std::size_t m = f.mark();
  for (int i = 0; i < 20; ++i) {
    // Each shot empties the chamber and no stroke is worked here, so the round is put back by
    // hand; unlimited ammo keeps the single round in the count from running out.
    gizmoShotgun::OnceReloaded = true;
    pull(f);
  }
  // This static outlives the fixture, so it is reset before the assertions, where a failed ASSERT
  // would return early and leave it on for later tests.
  main_init::_unlimitAmmo = false;
  std::vector<std::string> takes;
  std::set<std::string> volumes;
  // Both lists come from the same sound events in the same order, so one index serves both; the
  // "shot_" prefix then drops the clicks and resets.
  const auto clips = f.since(m, "sound", "trigger"), vol = f.since(m, "sound", "trigger", "volume");
  for (std::size_t i = 0; i < clips.size(); ++i)
    if (clips[i].rfind("shot_", 0) == 0) {
      takes.push_back(clips[i]);
      volumes.insert(vol[i]);
      EXPECT_LE(std::stof(vol[i]), 1.0f) << "never above the table's level";
      EXPECT_GE(std::stof(vol[i]), 1.0f - weapons::kShotVolumeDip - 1e-4f);
    }
  ASSERT_EQ(takes.size(), 20u);
  for (std::size_t i = 1; i < takes.size(); ++i) EXPECT_NE(takes[i], takes[i - 1]) << "shot " << i;
  EXPECT_EQ(std::set<std::string>(takes.begin(), takes.end()).size(), 3u);
  // Levels are compared as logged text, and more than 10 of 20 is asked rather than all 20, since
  // two random levels may print alike.
  EXPECT_GT(volumes.size(), 10u) << "each shot a level of its own";
}

TEST(ShotgunTrigger, BarrelSmokeWithTheLastRoundAfterMoreThanTwoThirdsOfATube) {
  struct Case {
    int shots_before;  // shots since the last puff before the last round
    bool smoke;
  } cases[] = {{0, false}, {2, false}, {3, true}, {4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shots_before);
    Fixture f;
    // The count is set before the shot and leaves that shot out, so the edge lies between 2 and 3
    // earlier shots.
    f.trigger().bulFired = c.shots_before;
    f.chambered(1);
    std::size_t m = f.mark();
    pull(f);
    EXPECT_EQ(f.since(m, "particles", "smoke", "play").size(), c.smoke ? 1u : 0u);
    // The 14 particles from "Smoke" come with the shot in each case; only the separate "smoke"
    // puff depends on the count.
    EXPECT_EQ(f.emitted(m, "Smoke"), 14);
  }
}

TEST(ShotgunTrigger, PlacesTheRainByModelAndScreen) {
  struct Case {
    bool chainsaw;
    int width, height;
    float y;
    scene::Vec3 position;
  } cases[] = {
      {true, 1920, 1080, 33.5f, {3.85f, -0.69f, -15.4f}},  {true, 1024, 768, 195.4f, {9.67f, -0.35f, -30}},
      {false, 2400, 1080, 217.1f, {11.6f, -0.76f, -24.13f}}, {false, 1280, 1024, 340, {-4.85f, -0.42f, -12.64f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Chainsaw " << c.chainsaw << " " << c.width << "x" << c.height);
    FixtureParts p;
    p.trigger = c.chainsaw ? R"("Chainsaw": true)" : R"("Chainsaw": false)";
    p.rain = true;
    p.screen_width = c.width;
    p.screen_height = c.height;
    Fixture f(p);
    // The placement is read with no frame run in between, so it must be done by the time the
    // fixture is built.
    scene::GameObject& rain = *f.w().find("RainGO");
    EXPECT_NEAR(rain.local_euler().y, c.y, 1e-3);
    EXPECT_NEAR(rain.local_euler().z, 0, 1e-3);
    EXPECT_NEAR((rain.local_position() - c.position).length(), 0, 1e-4);
    EXPECT_NEAR((f.w().find("BureRain")->position() - scene::Vec3{-30, 30, 30}).length(), 0, 1e-4);
  }
}

TEST(ShotgunTrigger, ItsLockFreeClearsAShotgunSafetyLeftOn) {
  for (bool lock_free : {true, false}) {
    SCOPED_TRACE(lock_free);
    FixtureParts p;
    p.trigger = lock_free ? R"("lockFree": true)" : R"("lockFree": false)";
    p.lock = R"("lockFree": false)";
    Fixture f(p);
    // Set after the fixture is built, since a lockFree trigger coming up with it could clear the
    // flag too early.
    swipeLockShotgun::locked = true;  // a safety left on by the shotgun shown before
    scene::GameObject& lock = *f.w().find("lock");
    lock.set_active(false);  // a shotgun without a safety lever of its own
    scene::GameObject& t = *f.w().find("trigger");
    // Switching the trigger off and on stands for showing the shotgun again. With the lever
    // inactive and not lockFree itself, only the trigger can clear the safety.
    t.set_active(false);
    t.set_active(true);
    EXPECT_EQ(swipeLockShotgun::locked, !lock_free);
  }
}

TEST(ShotgunTrigger, TransparentTubeRoundsShownAndHiddenOnRequest) {
  for (bool transparent : {true, false}) {
    SCOPED_TRACE(transparent);
    FixtureParts p;
    p.tube = true;
    if (transparent) p.trigger = R"("Transp": true)";
    Fixture f(p);
    // Without "Transp" the request is ignored and the four rounds stay in view.
    f.send("trigger", "BulletsOff");
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(f.shown("MetakT" + std::to_string(i)), !transparent) << i;
    f.send("trigger", "BulletsOn");
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(f.shown("MetakT" + std::to_string(i))) << i;
  }
}

// ---- the safety lever ----------------------------------------------------------

TEST(ShotgunSafety, SwipesByDirectionAndView) {
  using platform::Swipe;
  // In the normal view left and down take the safety off, right and up put it on; the mirrored
  // view turns both axes round. The lever starts locked, so a mirrored left swipe finds it there
  // already and plays "selector" instead of the click.
  struct Case {
    bool mirrored;
    std::vector<Swipe> swipes;
    std::vector<bool> locked_after;
    std::vector<const char*> sounds;  // "on": the lever moved; "off": it was there already
  } cases[] = {
      {false, {Swipe::left, Swipe::left, Swipe::right, Swipe::up}, {false, false, true, true}, {"on", "off", "on", "off"}},
      {false, {Swipe::down, Swipe::up}, {false, true}, {"on", "on"}},
      {true, {Swipe::left, Swipe::right, Swipe::down}, {true, false, true}, {"off", "on", "on"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mirrored ? "mirrored view" : "normal view");
    FixtureParts p;
    p.lock = R"("lockFree": false)";
    p.mirrored = c.mirrored;
    Fixture f(p);
    ASSERT_TRUE(swipeLockShotgun::locked);
    for (std::size_t i = 0; i < c.swipes.size(); ++i) {
      SCOPED_TRACE(i);
      std::size_t m = f.mark();
      f.d.swipe("lock", c.swipes[i]);
      // Lets the lever settle before the next swipe.
      f.d.wait(0.15);
      EXPECT_EQ(swipeLockShotgun::locked, c.locked_after[i]);
      EXPECT_EQ(f.since(m, "sound", "lock"),
                (std::vector<std::string>{std::string(c.sounds[i]) == "on" ? "safety_click" : "selector"}));
    }
  }
}

TEST(ShotgunSafety, ButtonTogglesOnlyOnceTheLeverHasSettled) {
  FixtureParts p;
  p.lock = R"("lockFree": false)";
  Fixture f(p);
  f.send("lock", "LockState");
  EXPECT_FALSE(swipeLockShotgun::locked);
  // The settling time lies between the two waits: a press after 0.05 s is dropped, one after 0.05
  // + 0.1 = 0.15 s is taken.
  f.d.wait(0.05);
  f.send("lock", "LockState");
  EXPECT_FALSE(swipeLockShotgun::locked) << "still moving: ignored";
  f.d.wait(0.1);
  f.send("lock", "LockState");
  EXPECT_TRUE(swipeLockShotgun::locked);
  // The trigger refuses while it is on.
  f.chambered(2);
  // The refused pull must leave the chambered round in place, as the shot after the safety comes
  // off needs it without another stroke.
  std::size_t m = f.mark();
  pull(f);
  EXPECT_EQ(f.shots(m), 0);
  f.d.wait(0.15);
  f.send("lock", "LockState");
  f.d.wait(0.15);
  pull(f);
  EXPECT_EQ(f.shots(m), 1);
}

// A lever that starts at fire stands there: the first move, by button or
// swipe, puts the safety on.
TEST(ShotgunSafety, StartingOffTheFirstMovePutsItOn) {
  for (bool by_button : {true, false}) {
    SCOPED_TRACE(by_button ? "button" : "swipe");
    Fixture f;  // lockFree
    EXPECT_FALSE(swipeLockShotgun::locked);
    // No wait is needed before the first move, because a lever at its starting place is already at
    // rest.
    std::size_t m = f.mark();
    if (by_button)
      f.send("lock", "LockState");
    else
      f.d.swipe("lock", platform::Swipe::right);
    EXPECT_TRUE(swipeLockShotgun::locked);
    EXPECT_EQ(f.since(m, "sound", "lock"), (std::vector<std::string>{"safety_click"}));
  }
}

}  // namespace
}  // namespace gb::shotgun_test
