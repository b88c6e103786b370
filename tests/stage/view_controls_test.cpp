// view_controls_test.cpp: the gun stage's view controls: the zoom button's
// levels on wide and narrow screens and its zoom lock, dragging the zoomed
// weapon, the scroll zoom, the camera rig, background fitting and the
// pulsing marker.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "scene/collider.h"
#include "scene/sprite_renderer.h"
#include "scene/ui.h"
#include "stage/_ResizeSprite.h"
#include "stage/_drag.h"
#include "stage/_rotate.h"
#include "stage/btn_Zoom.h"
#include "stage/mirror.h"
#include "stage/smoothdump.h"
#include "stage/zoomsmooth.h"
#include "stage_world.h"

namespace gb {
namespace {

using scene::Vec3;
using testing::Stage;

// Compares each component on its own, so a failure names the axis that is off; eps is the limit
// per axis, not for the distance.
void expect_near(Vec3 got, Vec3 want, float eps = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.z, want.z, eps);
}

// The stage's view: camera, drag holder with the weapon holder under it, and
// the zoom button on a canvas, bound as the scene binds it.
struct ZoomRig {
  scene::GameObject* drag = nullptr;
  // Sits at local z -3 under the drag holder at z 1. Both positions are what level 0 must restore,
  // so the tests compare against exactly these values.
  scene::GameObject* holder = nullptr;
  scene::GameObject* button = nullptr;
  scene::UiImage* picture = nullptr;
  btn_Zoom* zoom = nullptr;

  explicit ZoomRig(Stage& s) {
    s.add_camera(3);
    drag = &s.make("MasterParent_drag");
    drag->set_position({0, 0, 1});
    holder = &s.make("MasterParent", drag);
    holder->set_local_position({0, 0, -3});
    scene::GameObject& canvas = s.make("Canvas");
    canvas.add<scene::Canvas>();
    button = &s.make("menu_Zoom", &canvas);
    // The button stays inactive while it is put together, because the script sets the camera size
    // and picture when it is enabled. Activating it before Z0, Z1 and Z2 are filled in would leave
    // that first picture empty.
    button->set_active(false);
    button->make_rect();
    picture = &button->add<scene::UiImage>();
    button->add<scene::Button>().on_click.push_back({scene::Ref(button), "klik_zoom", {}, false});
    zoom = &s.w().add_script<btn_Zoom>(*button);
    zoom->Z0 = Stage::sprite("zoom0");
    zoom->Z1 = Stage::sprite("zoom1");
    zoom->Z2 = Stage::sprite("zoom2");
    button->set_active(true);
  }
  // Gives a readable name even when no sprite is set, so a missing picture fails the comparison
  // instead of dereferencing null.
  std::string shown() const { return picture->sprite ? picture->sprite->name : "(none)"; }
};

TEST(ZoomButton, StepsThroughTheLevelsForTheScreen) {
  struct Case {
    const char* what;
    int width, height;
    // Kept apart from the third tap's size because the two differ on narrow screens: enabling
    // gives 4.2, coming back to level 0 by the button gives 4.1.
    float on_enable;
    float taps[3];  // camera size after the first, second and third tap
  };
  const std::vector<Case> cases = {
      {"16:9", 1920, 1080, 5, {4, 2, 5}},
      {"2:1", 2160, 1080, 5, {4, 2, 5}},
      {"aspect 1.55 is still wide", 1550, 1000, 5, {4, 2, 5}},
      {"just under 1.55 is narrow", 1549, 1000, 4.2f, {2.8f, 1.6f, 4.1f}},
      {"4:3: the button's level 0 is 4.1, not the 4.2 of showing the stage", 1024, 768, 4.2f, {2.8f, 1.6f, 4.1f}},
  };
  // Indexed by tap, not by level: the first tap leads to level 1, the second to level 2 and the
  // third back to level 0.
  const char* pictures[3] = {"zoom1", "zoom2", "zoom0"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s(c.width, c.height);
    ZoomRig rig(s);
    // No frame has run yet, so the size and picture must be set at the moment the button is
    // enabled.
    EXPECT_FLOAT_EQ(s.camera().orthographic_size, c.on_enable);
    EXPECT_EQ(rig.shown(), "zoom0");

    // The player has moved the weapon; only level 0 puts it back.
    rig.drag->set_position({2, 1, 1});
    rig.holder->set_local_position({0.5f, -0.25f, -3});
    for (int tap = 0; tap < 3; ++tap) {
      SCOPED_TRACE("tap " + std::to_string(tap + 1));
      s.driver().tap("menu_Zoom");
      EXPECT_EQ(btn_Zoom::zoom_ratio, (tap + 1) % 3);
      EXPECT_FLOAT_EQ(s.camera().orthographic_size, c.taps[tap]);
      EXPECT_EQ(rig.shown(), pictures[tap]);
      // Only the third tap returns to level 0. The first two must leave the moved weapon where it
      // is, or a player would lose the part they had dragged into view.
      const bool centred = tap == 2;
      expect_near(rig.drag->position(), centred ? Vec3{0, 0, 1} : Vec3{2, 1, 1});
      expect_near(rig.holder->local_position(), centred ? Vec3{0, 0, -3} : Vec3{0.5f, -0.25f, -3});
    }
  }
}

// The lock has to set level, camera size and picture together whatever the level before, and do
// nothing visible when already at level 2. It must also leave the button's cycle intact, so that
// the following tap goes from 2 to 0.
TEST(ZoomButton, ZoomLockJumpsToTheCloseLevelFromAnyLevel) {
  struct Case {
    const char* what;
    int width, height;
    int taps_before;  // level reached with the button first
    float locked;
  };
  const std::vector<Case> cases = {
      {"from level 0, 16:9", 1920, 1080, 0, 2},
      {"from level 1, 16:9", 1920, 1080, 1, 2},
      {"already at level 2", 1920, 1080, 2, 2},
      {"from level 1, 4:3", 1024, 768, 1, 1.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s(c.width, c.height);
    ZoomRig rig(s);
    for (int i = 0; i < c.taps_before; ++i) s.driver().tap("menu_Zoom");
    EXPECT_TRUE(s.w().send_message("menu_Zoom", "zoomLock"));
    EXPECT_EQ(btn_Zoom::zoom_ratio, 2);
    EXPECT_FLOAT_EQ(s.camera().orthographic_size, c.locked);
    EXPECT_EQ(rig.shown(), "zoom2");
    // The next tap wraps round to the whole weapon.
    s.driver().tap("menu_Zoom");
    EXPECT_EQ(btn_Zoom::zoom_ratio, 0);
    EXPECT_EQ(rig.shown(), "zoom0");
  }
}

// The drag holder with a grab area whose centre (where the finger lands)
// lies off the holder's own position, so keeping the grab offset shows.
struct DragRig {
  scene::GameObject* drag = nullptr;
  // The mirror flag is static and is written for both kinds of view, so an earlier mirrored case
  // cannot leak into a plain one. It is set before the first frame, in which the mirror script
  // applies it.
  explicit DragRig(Stage& s, float camera_size, bool mirrored) {
    scene::Camera& cam = s.add_camera(camera_size);
    s.w().add_script<mirror>(cam.object());
    mirror::mirorBool = mirrored;
    drag = &s.make("MasterParent_drag");
    drag->set_position({0, 0, 1});
    auto& box = drag->add<scene::Collider2D>();
    box.size = {4, 2};
    // Puts the centre of the grab area at world (1, 0.5) while the holder stands at (0, 0). With
    // no offset, a holder that jumped to the finger would look the same as one that kept its
    // distance.
    box.offset = {1, 0.5f};
    s.w().add_script<_drag>(*drag);
    s.frames(1);  // scripts start; the mirror sets the projection
  }
};

TEST(DragHolder, FollowsTheFingerOnlyWhenZoomedIn) {
  struct Case {
    const char* what;
    int level;
    float camera_size;
    bool mirrored;
    // The drag is given in world units, so the mirrored view expects the same result as the plain
    // one: the weapon must follow the finger on the flipped picture too.
    Vec3 after;  // holder after a drag of (2, -1) world units
  };
  const std::vector<Case> cases = {
      {"level 0: the weapon stays", 0, 5, false, {0, 0, 1}},
      {"level 1: moves with the finger, keeping the grab offset", 1, 4, false, {2, -1, 1}},
      {"level 2, closer camera", 2, 2, false, {2, -1, 1}},
      {"level 1 in the mirrored view", 1, 4, true, {2, -1, 1}},
      {"level 0 in the mirrored view", 0, 5, true, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s;
    DragRig rig(s, c.camera_size, c.mirrored);
    // The level is set directly, as this rig has no zoom button; the camera size next to it in the
    // case does not set the level.
    btn_Zoom::zoom_ratio = c.level;
    s.driver().drag("MasterParent_drag", 2, -1);
    expect_near(rig.drag->position(), c.after);
    auto* d = rig.drag->get<_drag>();
    // The offset is the holder's position minus the grab point: (0, 0) - (1, 0.5) = (-1, -0.5).
    // The finger ends at (3, -0.5), and adding the offset gives (2, -1). It is recorded at level 0
    // as well, although the holder stays there.
    expect_near(d->offset, {-1, -0.5f, 0});
    s.driver().release();
    expect_near(rig.drag->position(), c.after);
  }
}

TEST(DragHolder, EnablingRemovesThePreviousWeaponsLooseRoundsAndShells) {
  Stage s;
  s.add_camera();
  const std::vector<std::string> removed = {"AK_007_bullet(Clone)", "p226_bullet_1(Clone)", "M4A1_022_shell(Clone)",
                                            "ShellAnimHold(Clone)", "AnimHold_Bullet_Rif(Clone)"};
  // These are near misses: two end in "(Clone)" but are no round or shell, and "p226_bullet" is
  // named like a round but has no "(Clone)". Neither sign alone may lead to removal.
  const std::vector<std::string> kept = {"granade(Clone)", "ShakePhone(Clone)", "p226_bullet", "MasterParent"};
  for (const auto& n : removed) s.make(n);
  for (const auto& n : kept) s.make(n);
  scene::GameObject& drag = s.make("MasterParent_drag");
  // Inactive before the script is added, so that adding it does not already count as enabling; the
  // loose objects must survive the next frame and go only after the activation below.
  drag.set_active(false);
  s.w().add_script<_drag>(drag);
  s.frames(1);
  for (const auto& n : removed) EXPECT_NE(s.w().find(n), nullptr) << n << " is there until the holder is enabled";
  drag.set_active(true);
  s.frames(1);
  for (const auto& n : removed) EXPECT_EQ(s.w().find_any(n), nullptr) << n;
  for (const auto& n : kept) EXPECT_NE(s.w().find_any(n), nullptr) << n;
}

// The target jumps by the scroll amount, with a positive scroll making the view smaller, and is
// held between 1 and 20. The camera then closes in by 2/60 = 0.033 a frame: from 5 to 20 is 15
// units, or 450 frames.
TEST(ScrollZoom, MovesTheTargetAndFollowsItAtTwoUnitsASecond) {
  struct Case {
    const char* what;
    float scroll;
    float target;
    int frames;  // frames of 1/60 s until the camera is there
  };
  const std::vector<Case> cases = {
      {"one notch in: 5 to 4.9 in 0.05 s", 0.1f, 4.9f, 3},
      {"out by 1: 0.5 s", -1, 6, 30},
      {"far in: held at the smallest size", 10, 1, 120},
      {"far out: held at the largest size", -30, 20, 450},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s;
    scene::Camera& cam = s.add_camera(5);
    auto& z = s.w().add_script<zoomsmooth>(cam.object());
    // The first frame lets the script take its target from the camera's current size; scrolling
    // counts from there.
    s.frames(1);
    EXPECT_FLOAT_EQ(z.targetOrtho, 5);
    s.w().input().scroll(c.scroll);
    s.frames(1);
    EXPECT_FLOAT_EQ(z.targetOrtho, c.target);
    // The frame that took in the scroll already moved the camera, so one step is still to go after
    // these. That step is 0.033, which is why a gap above 0.02 shows the camera has not arrived
    // early.
    s.frames(c.frames - 2);
    EXPECT_GT(std::fabs(cam.orthographic_size - c.target), 0.02f) << "arrived early";
    s.frames(1);
    EXPECT_NEAR(cam.orthographic_size, c.target, 2e-3f);
    s.frames(5);
    EXPECT_FLOAT_EQ(cam.orthographic_size, c.target) << "and stays there";
  }
}

TEST(CameraRig, FollowsItsTargetFromBehindWithoutOvershooting) {
  struct Case {
    const char* what;
    bool body_move;
    // The place 20 units behind the target along its own facing. Target A faces +z, giving z = 0 -
    // 20; target B is turned round, giving z = 5 + 20.
    Vec3 goal;
  };
  // targetA at (3, 1, 0); targetB at (-2, 0, 5) turned half round about y,
  // so "behind" it lies towards +z.
  const std::vector<Case> cases = {
      {"target A", false, {3, 1, -20}},
      {"target B, turned", true, {-2, 0, 25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s;
    scene::GameObject& a = s.make("A");
    a.set_position({3, 1, 0});
    scene::GameObject& b = s.make("B");
    b.set_position({-2, 0, 5});
    b.set_local_euler({0, 180, 0});
    scene::GameObject& rig = s.make("Rig");
    auto& sd = s.w().add_script<smoothdump>(rig);
    sd.targetA = &a;
    sd.targetB = &b;
    smoothdump::bodyMove = c.body_move;

    const Vec3 from = rig.local_position();
    const float total = (c.goal - from).length();
    float last_left = total;
    for (int f = 0; f < 180; ++f) {
      s.frames(1);
      const float left = (c.goal - rig.local_position()).length();
      // The distance left may not grow from one frame to the next beyond rounding. Passing the
      // goal and swinging back would make it grow, so this one check covers the whole approach.
      ASSERT_LE(left, last_left + 1e-4f) << "frame " << f;
      last_left = left;
      // Frames are numbered from 0, so 17 is the end of the 18th frame, 0.3 s after the start.
      if (f == 17) {
        EXPECT_LT(left, 0.5f * total) << "most of the way after the smooth time (0.3 s)";
      }
    }
    expect_near(rig.local_position(), c.goal, 0.01f);
  }
}

// The view is twice the camera size high, and that times the aspect wide: size 5 on 16:9 gives 10
// by 17.78. A 10 x 5 picture stretched to that width would be only 8.89 high, so it keeps its own
// size, while 20 x 12 shrinks to 10.67 high and still covers.
TEST(BackgroundFit, SpansTheScreenWidthWhenThatCoversItsHeight) {
  struct Case {
    const char* what;
    int width, height;
    float camera_size;
    float picture_w, picture_h;
    float scale;  // 1 when left at its own size
  };
  const std::vector<Case> cases = {
      {"square picture on 16:9 grows to the width", 1920, 1080, 5, 10, 10, 17.7778f / 10},
      {"wide picture that the width would leave short stays", 1920, 1080, 5, 10, 5, 1},
      {"a larger picture shrinks to the width", 1920, 1080, 5, 20, 12, 17.7778f / 20},
      {"4:3, a wide picture stays", 1024, 768, 4.2f, 4, 2, 1},
      {"4:3 square picture", 1024, 768, 4.2f, 5, 5, 11.2f / 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s(c.width, c.height);
    s.add_camera(c.camera_size);
    scene::GameObject& bg = s.make("Background");
    // A scale that matches no expected result, so pictures that keep their own size must still be
    // reset to 1 on all three axes.
    bg.set_local_scale({3, 3, 2});
    bg.add<scene::SpriteRenderer>().sprite = Stage::sprite("bg", c.picture_w, c.picture_h);
    s.w().add_script<_ResizeSprite>(bg);
    s.frames(1);
    expect_near(bg.local_scale(), {c.scale, c.scale, 1});
  }
}

TEST(PulsingMarker, FlipsBetweenItsMirrorImagesWithinOneAndMinusOne) {
  Stage s;
  scene::GameObject& marker = s.make("Marker");
  marker.set_local_scale({1, 2, 3});
  auto& r = s.w().add_script<_rotate>(marker);
  s.frames(1);

  // The first step would pass 1: it bounces back and turns round.
  s.frames(12);
  EXPECT_FLOAT_EQ(r._tmpAdd, 0.03f) << "no step before 0.3 s";
  // This takes the total to 21 frames, or 0.35 s, just past the first step. 1 + 0.03 would be
  // 1.03, so x is held at 1 and the step changes sign.
  s.frames(8);
  EXPECT_FLOAT_EQ(marker.local_scale().x, 1);
  EXPECT_FLOAT_EQ(r._tmpAdd, -0.03f);
  // Now 40 frames, about 0.67 s, have run and exactly one further step has been taken: 1 - 0.03 =
  // 0.97.
  s.frames(19);
  EXPECT_NEAR(marker.local_scale().x, 0.97f, 1e-5f);

  std::vector<float> xs;
  for (int i = 0; i < 300; ++i) {
    // Stepping by hand avoids waiting for the timer. From 0.97 down to -1 takes about 66 steps, so
    // 300 cover more than two full round trips and both ends are reached.
    r.rotate();
    xs.push_back(marker.local_scale().x);
    ASSERT_FLOAT_EQ(marker.local_scale().y, 2);
    ASSERT_FLOAT_EQ(marker.local_scale().z, 3);
  }
  const auto [lo, hi] = std::minmax_element(xs.begin(), xs.end());
  // The limits are hard, while the 0.95 checks make sure the marker comes within two steps of both
  // ends and does not turn round early.
  EXPECT_GE(*lo, -1);
  EXPECT_LT(*lo, -0.95f) << "reaches its mirror image";
  EXPECT_LE(*hi, 1);
  EXPECT_GT(*hi, 0.95f) << "and comes back";
}

}  // namespace
}  // namespace gb
