// tips_help_swipe_test.cpp: the tips toggle (off at every start, shown off
// after a second), the self-removing help object, and the swipe detector's
// length for the gestures a player makes on the weapon picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_world.h"
#include "menus/_swipe.h"
#include "menus/help.h"
#include "menus/showTips.h"
#include "scene/input.h"

namespace gb {
namespace {

using testing::MenuWorld;

// The tips toggle as the menu has it: the control "ShowTips", its checkmark,
// its value change bound to showTips.tipsOffOn.
struct TipsToggle {
  scene::GameObject* object = nullptr;
  scene::Toggle* toggle = nullptr;
};

TipsToggle make_tips_toggle(MenuWorld& m, bool shown_on) {
  TipsToggle t;
  t.object = &m.w().create(showTips::kToggleName);
  t.object->set_active(false);
  t.object->make_rect();
  scene::GameObject& mark = m.w().create("Checkmark", t.object);
  t.toggle = &t.object->add<scene::Toggle>();
  t.toggle->graphic = &mark;
  t.toggle->set_on(shown_on, false);
  t.toggle->on_value_changed.push_back({scene::Ref(t.object), "tipsOffOn", {}, false});
  m.w().add_script<showTips>(*t.object);
  t.object->set_active(true);
  return t;
}

TEST(Tips, OffAtEveryStartAndTheToggleShowsOffAfterOneSecond) {
  struct Case {
    const char* what;
    bool wanted_before;  // tipsOn left by an earlier start
    bool shown_on;       // the control as the scene left it
  };
  for (const Case& c : {Case{"chosen on before, control on", true, true}, Case{"chosen off, control on", false, true},
                        Case{"chosen on, control off", true, false}}) {
    SCOPED_TRACE(c.what);
    MenuWorld m;
    showTips::tipsOn = c.wanted_before;
    TipsToggle t = make_tips_toggle(m, c.shown_on);
    m.frames(1);
    EXPECT_FALSE(showTips::tipsOn);
    m.run(0.95);
    EXPECT_EQ(t.toggle->is_on(), c.shown_on) << "the control is set after one second";
    m.run(0.1);
    EXPECT_FALSE(t.toggle->is_on());
    EXPECT_FALSE(showTips::tipsOn) << "setting the control does not flip the wish back on";
    EXPECT_FALSE(t.object->find("Checkmark")->active_self());

    t.toggle->toggle();  // the player taps it
    EXPECT_TRUE(showTips::tipsOn);
    t.toggle->toggle();
    EXPECT_FALSE(showTips::tipsOn);
  }
}

TEST(HelpObject, RemovesItselfAfterItsTime) {
  struct Case {
    bool single_shot;
    double seconds;
  };
  for (const Case& c : {Case{true, 0.7}, Case{false, 1.5}}) {
    SCOPED_TRACE(c.single_shot ? "single shot" : "other weapons");
    MenuWorld m;
    scene::GameObject& o = m.w().create("HelpMe(Clone)");
    o.set_active(false);
    m.w().add_script<help>(o).singleShot = c.single_shot;
    o.set_active(true);
    scene::Ref ref(&o);
    m.run(c.seconds - 0.05);
    EXPECT_TRUE(ref.get());
    m.run(0.1);
    EXPECT_FALSE(ref.get());
  }
}

// A gesture of the first finger: down at `from`, then one position per
// frame, then lifted (in the frame after the last position).
struct Gesture {
  const char* what;
  scene::Vec2 from;
  std::vector<scene::Vec2> path;
  bool pause_before_lift;  // one still frame before the finger goes up
  float length;
};

const std::vector<Gesture> kGestures = {
    {"a tap", {900, 500}, {}, false, 0},
    {"150 px to the right", {900, 500}, {{940, 500}, {980, 500}, {1020, 500}, {1050, 500}}, false, 150},
    {"150 px to the left", {900, 500}, {{860, 500}, {800, 500}, {750, 500}}, false, -150},
    {"diagonal: the whole distance, signed by x", {900, 500}, {{870, 540}, {840, 580}}, false, -100},
    {"straight up counts as positive", {900, 500}, {{900, 560}, {900, 620}}, false, 120},
    {"a stop before the lift is no swipe", {900, 500}, {{960, 500}, {1050, 500}}, true, 0},
};

TEST(SwipeDetector, LengthOfTheLastGesture) {
  for (const Gesture& g : kGestures) {
    SCOPED_TRACE(g.what);
    MenuWorld m;
    scene::GameObject& o = m.w().create("Panel_main-menu2");
    m.w().add_script<_swipe>(o);
    _swipe::length = 999;  // left by an earlier swipe
    scene::Input& in = m.w().input();
    in.touch_down(0, g.from);
    m.frames(1);
    EXPECT_EQ(_swipe::length, 0) << "a touch that begins clears the last length";
    for (scene::Vec2 p : g.path) {
      in.touch_move(0, p);
      m.frames(1);
    }
    if (g.pause_before_lift) m.frames(1);
    in.touch_up(0);
    m.frames(1);
    EXPECT_NEAR(_swipe::length, g.length, 1e-3);
  }
}

}  // namespace
}  // namespace gb
