// playtest_test.cpp: faults a new player met on the built weapons, each
// driven through the real game: a fire button held while the stage goes
// away, slides and bolts dragged by hand, hints that outlive the magazine
// they were for.
#include <gtest/gtest.h>

#include "generic_stage.h"
#include "scene/camera.h"
#include "stage/mirror.h"

namespace gb::generic_test {
namespace {

// Fire held, Back, finger lifted on the menu: the held button must not live
// on. Afterwards a held press on another button fires nothing, a magazine tap
// is no trigger click, and the next weapon's first fire press fires.
TEST(GenericPlaytest, FireHeldAcrossBackEndsTheHold) {
  GenericStage g({21});
  g.seat_by_button();
  g.rack_by_button();
  g.d.press("btn_gun_meny_1");
  g.d.wait(0.2);
  g.d.back();
  g.d.wait(0.3);
  g.d.release();
  g.show_stage();
  g.d.wait(0.6);
  g.seat_by_button();
  g.rack_by_button();
  std::size_t m = g.mark();
  g.d.hold_button(2, 1.0);
  g.d.wait(0.5);
  EXPECT_EQ(g.shots(m), 0) << "a held slide button fires nothing";
  m = g.mark();
  g.d.button(4);
  g.d.wait(0.3);
  EXPECT_EQ(g.sounds(m, "trigger"), 0) << "a magazine tap is no trigger click";
  EXPECT_EQ(g.sounds(m, "dry_click"), 0);
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

TEST(GenericPlaytest, NextWeaponFiresAtTheFirstPressAfterAHoldAcrossBack) {
  GenericStage g({17});
  g.seat_by_button();
  g.rack_by_button();
  g.safety_off();
  g.d.press("btn_gun_meny_1");
  g.d.wait(0.1);
  g.d.back();
  g.d.wait(0.3);
  g.d.release();
  g.d.wait(0.2);
  // Held presses elsewhere on the menu and back on the same weapon.
  g.show_stage();
  g.d.wait(0.6);
  g.d.hold_button(3, 0.5);
  g.d.wait(0.3);
  g.seat_by_button();
  g.rack_by_button();
  std::size_t m = g.mark();
  g.d.button(1);
  g.d.wait(0.3);
  EXPECT_EQ(g.shots(m), 1) << "the first real press fires";
}

// An open bolt pressed and moved a little stays under the finger (it used to
// snap shut on the first drag frame), and closing it by hand sounds.
TEST(GenericPlaytest, OpenBoltFollowsTheFingerAndSoundsWhenClosed) {
  GenericStage g({18});
  g.seat_by_button();
  g.d.drag("rel_button", 1.6f * -g.action().XlockMax + 0.3f, 0);
  g.d.release();
  g.d.wait(0.5);
  const float open = g.obj("rel_button").local_position().x;
  ASSERT_NEAR(open, g.action().XlockMax, 0.05) << "the bolt stays open at the rear";
  g.d.drag("rel_button", -0.2f, 0);  // a little towards the front
  EXPECT_NEAR(g.obj("rel_button").local_position().x, open + 0.2f, 0.02);
  std::size_t m = g.mark();
  g.d.release();
  g.d.drag("rel_button", -1.6f * -g.action().XlockMax, 0);
  g.d.release();
  g.d.wait(0.3);
  EXPECT_EQ(g.sounds(m, "bolt_close"), 1) << "the bolt closing by hand";
  EXPECT_NEAR(g.obj("rel_button").local_position().x, g.action().XlockMin, 0.02);
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

// A held-open slide pushed part way forward and let go closes, and the
// weapon agrees: no longer held open, a full trigger pull, the lever down.
TEST(GenericPlaytest, HeldOpenSlideLetGoPartWayCloses) {
  GenericStage g({17});
  g.ready_to_fire(true);
  while (bulletsNo::Bullets > 0) g.shoot();
  ASSERT_TRUE(mguntrigger::zadnjiMetak);
  std::size_t m = g.mark();
  g.d.drag("rel_button", -0.3f, 0);
  g.d.release();
  g.d.wait(0.6);
  EXPECT_FALSE(mguntrigger::zadnjiMetak);
  EXPECT_NEAR(g.obj("rel_button").local_position().x, g.action().XlockMin, 0.02) << "drawn closed";
  EXPECT_EQ(g.clips(m, "slideDown"), 1) << "the slide-release lever goes down";
  m = g.mark();
  g.d.tap("trigger");
  g.d.wait(0.3);
  EXPECT_EQ(g.clips(m, "trigger_lil"), 0) << "the trigger is no longer the held-open short pull";
}

// Two magazine presses quicker than the magazine's flags settle lift it
// twice; the seating that follows cancels both lifts' hints.
TEST(GenericPlaytest, SeatingCancelsTheHintsOfTwoQuickLifts) {
  GenericStage g({19});
  g.d.button(4);
  g.d.button(4);
  g.d.wait(0.2);
  g.mag_button();
  ASSERT_TRUE(clip_scriptN::clipGore || clip_scriptN::clipSredina);
  g.d.wait(0.1);
  if (!clip_scriptN::clipGore) g.mag_button();
  int hinted = 0;
  for (int f = 0; f < 150; ++f) {
    g.d.frames(1);
    if (g.w().find("ShakePhone(Clone)")) ++hinted;
  }
  EXPECT_TRUE(clip_scriptN::clipGore) << "seated";
  EXPECT_EQ(hinted, 0) << "frames with a hint over a seated magazine";
}

// The mirrored view switched from the stage's own settings panel: the
// weapon that wakes when the panel closes already knows it, so its safety
// lever works the new way round.
TEST(GenericPlaytest, MirrorFromTheStagePanelReachesTheWakingWeapon) {
  GenericStage g({17});
  for (bool mirrored : {true, false}) {
    SCOPED_TRACE(mirrored);
    g.d.tap("btn_settings");
    g.d.wait(0.3);
    auto* toggle = g.obj("Toggle3").get<scene::Toggle>();
    ASSERT_NE(toggle, nullptr);
    if (toggle->is_on() != mirrored) g.d.tap("Toggle3");
    g.d.tap("btn_close");
    g.d.wait(0.3);
    EXPECT_EQ(mirror::mirorBool, mirrored);
    EXPECT_EQ(g.w().find("lock")->get<swipeHoriz>()->invert, !mirrored) << "the lever's swipe follows the picture";
  }
}

// The scroll wheel on the gun stage zooms smoothly, and the zoom button's
// levels still hold afterwards (the scroll zoom goes on from them).
TEST(GenericPlaytest, ScrollWheelZoomsTheStageWithoutFightingTheZoomButton) {
  GenericStage g({19});
  scene::Camera* cam = g.w().main_camera();
  ASSERT_NE(cam, nullptr);
  const float start = cam->orthographic_size;
  g.w().input().scroll(1.0f);  // ten notches in
  g.d.wait(1.0);
  EXPECT_NEAR(cam->orthographic_size, start - 1.0f, 1e-3) << "zoomed in by the scroll";
  g.d.tap("menu_Zoom");
  g.d.wait(0.5);
  const float level = cam->orthographic_size;
  g.d.wait(1.0);
  EXPECT_FLOAT_EQ(cam->orthographic_size, level) << "the zoom button's level is not pulled back";
  g.w().input().scroll(-0.2f);
  g.d.wait(0.5);
  EXPECT_NEAR(cam->orthographic_size, level + 0.2f, 1e-3) << "the scroll goes on from the level";
}

}  // namespace
}  // namespace gb::generic_test
