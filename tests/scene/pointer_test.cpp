// pointer_test.cpp: the finger as the scripts see it: press on the topmost
// collider under it, hover every frame it is held over a collider, drag every
// frame while the press that began on an object lasts, release for that press
// wherever the finger is lifted; a UI element over a collider takes the press;
// trigger volumes report enter and exit once.
#include <algorithm>
#include <functional>
#include <memory>

#include "scene/collider.h"
#include "scene/ui.h"
#include "scene_test_support.h"

namespace {

using scene::GameObject;
using scene::Input;
using scene_test::note;
using scene_test::trace;
using Trace = std::vector<std::string>;

// Notes each event as the object's name and the event. UI events carry the prefix "ui", so a trace
// shows whether a touch went to a UI element or to a collider, and trigger events also name the
// other object.
class TouchProbe : public scene::Script {
 public:
  static constexpr const char* kName = "touch_probe";
  static void describe(scene::ScriptClass<TouchProbe>&) {}
  void on_press() override { note(object().name() + ":press"); }
  void on_release() override { note(object().name() + ":release"); }
  void on_drag() override { note(object().name() + ":drag"); }
  void on_hover() override { note(object().name() + ":hover"); }
  void on_trigger_enter(scene::Collider2D& other) override { note(object().name() + ":enter " + other.object().name()); }
  void on_trigger_exit(scene::Collider2D& other) override { note(object().name() + ":exit " + other.object().name()); }
  void on_pointer_enter(const scene::PointerEvent&) override { note(object().name() + ":ui enter"); }
  void on_pointer_exit(const scene::PointerEvent&) override { note(object().name() + ":ui exit"); }
  void on_pointer_down(const scene::PointerEvent&) override { note(object().name() + ":ui down"); }
  void on_pointer_up(const scene::PointerEvent&) override { note(object().name() + ":ui up"); }
  void on_pointer_click(const scene::PointerEvent&) override { note(object().name() + ":ui click"); }
};

// Gives the tests a world with a camera, parts that can be touched, and a way to read the notes of
// a single frame. Tests that need a new world for each case build their own and leave the
// fixture's unused.
class Pointer : public scene_test::WorldTest {
 protected:
  Pointer() { add_main_camera(); }
  // An object with a box collider (world units) and a touch probe.
  GameObject& part(const std::string& name, scene::Vec3 at, float size = 2, GameObject* parent = nullptr) {
    GameObject& o = world.create(name, parent);
    o.set_local_position(at);
    // The size is the full width, centred on the object: 2 at x = 3 covers x from 2 to 4.
    o.add<scene::Collider2D>().size = {size, size};
    world.add_script<TouchProbe>(o);
    return o;
  }
  // Runs one frame and returns what the probes noted in it.
  Trace frame() {
    // Drops whatever was noted since the last frame too, so a callback made directly by a test's
    // own action does not show up in the result.
    trace().clear();
    frames(1);
    return trace();
  }
};

// The steps share one world and each starts from the finger state the previous one left, so they
// cannot be reordered or removed singly.
TEST_F(Pointer, PressHoverDragAndReleaseFollowTheFinger) {
  // A covers x from -1 to 1 and B from 2 to 4, both with y from -1 to 1, so the point (0, 3) used
  // below misses both.
  part("A", {0, 0, 0});
  part("B", {3, 0, 0});
  struct Step {
    const char* what;
    std::function<void(Input&)> input;
    Trace expected;
  };
  // Drag goes to the object where the press began, hover to the one under the finger now, so over
  // B a frame gives "A:drag" and "B:hover". The frame of the press has no drag, and the frame of
  // the release has neither drag nor hover. A press that began on empty space gives hover over A
  // later, but no press, drag or release.
  const Step steps[] = {
      {"finger down on A", [](Input& in) { in.touch_down(0, screen_at(0, 0)); }, {"A:press", "A:hover"}},
      {"held still over A", [](Input&) {}, {"A:drag", "A:hover"}},
      {"held still over A again", [](Input&) {}, {"A:drag", "A:hover"}},
      {"moved within A", [](Input& in) { in.touch_move(0, screen_at(0.5f, 0.2f)); }, {"A:drag", "A:hover"}},
      {"moved off every object", [](Input& in) { in.touch_move(0, screen_at(0, 3)); }, {"A:drag"}},
      {"held off every object", [](Input&) {}, {"A:drag"}},
      {"moved over B", [](Input& in) { in.touch_move(0, screen_at(3, 0)); }, {"A:drag", "B:hover"}},
      {"lifted over B", [](Input& in) { in.touch_up(0); }, {"A:release"}},
      {"no finger", [](Input&) {}, {}},
      {"finger down on empty space", [](Input& in) { in.touch_down(0, screen_at(0, 3)); }, {}},
      {"moved onto A", [](Input& in) { in.touch_move(0, screen_at(0, 0)); }, {"A:hover"}},
      {"lifted over A", [](Input& in) { in.touch_up(0); }, {}},
      {"tapped on B within one frame",
       [](Input& in) {
         // Both changes arrive before the frame runs; the press must not be lost, and the release
         // follows it in the same frame.
         in.touch_down(0, screen_at(3, 0));
         in.touch_up(0);
       },
       {"B:press", "B:release"}},
      {"a second finger while the first is held on A",
       [](Input& in) {
         // The first finger keeps the pointer: B gets neither press nor hover from the second one,
         // and lifting that one does not end A's press.
         in.touch_down(0, screen_at(0, 0));
         in.touch_down(1, screen_at(3, 0));
       },
       {"A:press", "A:hover"}},
      {"the second finger lifted", [](Input& in) { in.touch_up(1); }, {"A:drag", "A:hover"}},
      {"the first finger lifted", [](Input& in) { in.touch_up(0); }, {"A:release"}},
  };
  for (const Step& s : steps) {
    s.input(world.input());
    EXPECT_EQ(frame(), s.expected) << s.what;
  }
}

// Two colliders under the finger: the press (and hover) go to the nearer one
// (the camera looks along +z), counting only active, enabled colliders.
TEST_F(Pointer, ThePressGoesToTheTopmostCollider) {
  // The arrange function moves or switches off the objects after both exist; pressed names the one
  // that must get the touch.
  struct Case {
    const char* what;
    std::function<void(GameObject& a, GameObject& b)> arrange;
    const char* pressed;
  };
  // The camera stands at z = -10, so the smaller z is the nearer one. Unless a case moves them,
  // both boxes lie at the origin.
  const Case cases[] = {
      {"A nearer", [](GameObject& a, GameObject&) { a.set_local_position({0, 0, -1}); }, "A"},
      {"B nearer", [](GameObject&, GameObject& b) { b.set_local_position({0, 0, -1}); }, "B"},
      {"B nearer through its parent",
       [](GameObject& a, GameObject& b) {
         // B keeps local z = 0 but ends at world z = -2, in front of A at -1. Comparing local
         // positions would pick A.
         a.set_local_position({0, 0, -1});
         b.parent()->set_local_position({0, 0, -2});
       },
       "B"},
      {"the nearer one inactive",
       [](GameObject& a, GameObject& b) {
         b.set_local_position({0, 0, -1});
         b.set_active(false);
       },
       "A"},
      {"the nearer collider disabled",
       [](GameObject& a, GameObject& b) {
         b.set_local_position({0, 0, -1});
         // Just the collider is switched off; the object and its probe stay active.
         b.get<scene::Collider2D>()->set_enabled(false);
       },
       "A"},
      {"the nearer one not under the finger",
       [](GameObject& a, GameObject& b) { b.set_local_position({2.5f, 0, -1}); }, "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world for each case, so that no moved or disabled object carries over. The registry
    // comes first because the world keeps its address and must go before it.
    scene::ScriptRegistry reg;
    scene::World w({&reg});
    GameObject& cam = w.create("Main Camera");
    cam.set_local_position({0, 0, -10});
    cam.add<scene::Camera>();
    auto make = [&](const char* name, GameObject* parent) -> GameObject& {
      GameObject& o = w.create(name, parent);
      o.add<scene::Collider2D>().size = {2, 2};
      w.add_script<TouchProbe>(o);
      return o;
    };
    GameObject& a = make("A", nullptr);
    // B gets a parent so that a case can move it through the parent; the holder stays at the
    // origin otherwise.
    GameObject& b = make("B", &w.create("Holder"));
    c.arrange(a, b);
    trace().clear();
    w.input().touch_down(0, screen_at(0.6f, 0));
    w.frame(scene_test::kDt);
    const std::string p = c.pressed;
    // The whole trace is compared, so a note from the other object would fail the case as well.
    EXPECT_EQ(trace(), (Trace{p + ":press", p + ":hover"}));
    // The pressed object is still set after the frame, since the finger has not been lifted.
    EXPECT_EQ(w.pressed_object(), w.find(c.pressed));
  }
}

// A button-sized UI image (100 x 100 pixels at the screen centre) over a
// collider of 216 x 216 pixels.
TEST_F(Pointer, AUiElementOverAColliderTakesThePress) {
  // One trace for each of three frames in turn: finger down, finger held, finger lifted.
  struct Case {
    const char* what;
    std::function<void(GameObject& button)> arrange;
    scene::Vec2 at;
    Trace down, held, lifted;
  };
  const scene::Vec2 centre{960, 540};
  // The point 80 pixels right of the centre is outside the image, which reaches 50 pixels, but
  // inside the collider, which reaches 108. While the element has the press, the part under it
  // gets nothing, not even hover. A held finger gives the element no notes, and lifting it there
  // gives up, click and exit in that order.
  const Case cases[] = {
      {"pressed on the element", [](GameObject&) {}, centre,
       {"Button:ui enter", "Button:ui down"}, {}, {"Button:ui up", "Button:ui click", "Button:ui exit"}},
      {"pressed beside the element", [](GameObject&) {}, {960 + 80, 540},
       {"Part:press", "Part:hover"}, {"Part:drag", "Part:hover"}, {"Part:release"}},
      {"the element is no raycast target", [](GameObject& b) { b.get<scene::UiImage>()->raycast_target = false; },
       centre, {"Part:press", "Part:hover"}, {"Part:drag", "Part:hover"}, {"Part:release"}},
      {"the element is inactive", [](GameObject& b) { b.set_active(false); }, centre,
       {"Part:press", "Part:hover"}, {"Part:drag", "Part:hover"}, {"Part:release"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene::ScriptRegistry reg;
    scene::World w({&reg});
    GameObject& cam = w.create("Main Camera");
    cam.set_local_position({0, 0, -10});
    cam.add<scene::Camera>();
    GameObject& p = w.create("Part");
    p.add<scene::Collider2D>().size = {2, 2};
    w.add_script<TouchProbe>(p);
    GameObject& canvas = w.create("Canvas");
    canvas.add<scene::Canvas>();
    GameObject& button = w.create("Button", &canvas);
    button.make_rect();
    button.add<scene::UiImage>();
    w.add_script<TouchProbe>(button);
    c.arrange(button);
    // Does the same as the fixture's frame(), but for this case's own world.
    auto one_frame = [&] {
      trace().clear();
      w.frame(scene_test::kDt);
      return trace();
    };
    w.input().touch_down(0, c.at);
    EXPECT_EQ(one_frame(), c.down) << "down";
    EXPECT_EQ(one_frame(), c.held) << "held";
    w.input().touch_up(0);
    EXPECT_EQ(one_frame(), c.lifted) << "lifted";
  }
}

// World::invoke runs a touch handler as if the object had been touched (the
// action buttons do this for the weapon part they are bound to).
TEST_F(Pointer, InvokedHandlersAndTheMissingHandlerDiagnostic) {
  // Overrides a single handler, to show that a script on the object is not enough: the handler
  // asked for must be there.
  class PressOnly : public scene::Script {
   public:
    void on_press() override { note(object().name() + ":press only"); }
  };
  GameObject& probe = part("Probe", {0, 0, 0});
  GameObject& press_only = world.create("PressOnly");
  // The class has no kName or describe, so a finished instance is handed over to the object
  // instead of going through add_script.
  press_only.attach(std::make_unique<PressOnly>(), 0);
  GameObject& bare = world.create("Bare");
  GameObject& sleeping = part("Sleeping", {5, 5, 0});
  // This object has a full probe, so its inactive state is the one reason the press is not
  // handled.
  sleeping.set_active(false);
  GameObject& disabled = part("Disabled", {-5, 5, 0});
  // A disabled script does not take an invoked handler, whereas a message sent by method name
  // still reaches one.
  disabled.get<TouchProbe>()->set_enabled(false);
  using H = scene::World::Handler;
  struct Case {
    GameObject* target;
    H handler;
    Trace ran;  // empty: not handled
  };
  const Case cases[] = {
      {&probe, H::press, {"Probe:press"}},       {&probe, H::release, {"Probe:release"}},
      {&probe, H::drag, {"Probe:drag"}},         {&probe, H::hover, {"Probe:hover"}},
      {&press_only, H::press, {"PressOnly:press only"}}, {&press_only, H::hover, {}},
      {&bare, H::press, {}},                     {&sleeping, H::press, {}},
      {&disabled, H::press, {}},                 {nullptr, H::press, {}},
  };
  for (const Case& c : cases) {
    for (bool optional : {true, false}) {
      SCOPED_TRACE((c.target ? c.target->name() : std::string("no object")) + " handler " +
                   std::to_string(static_cast<int>(c.handler)) + (optional ? " optional" : " required"));
      trace().clear();
      scene::log().clear();
      // The result tells whether a handler ran: true for a press on "PressOnly", false for a hover
      // on it.
      EXPECT_EQ(world.invoke(c.target, c.handler, optional), !c.ran.empty());
      EXPECT_EQ(trace(), c.ran);
      // One entry when a required handler is not found, the null target included; an optional one
      // is passed over silently.
      EXPECT_EQ(logged("handler.none"), !optional && c.ran.empty() ? 1u : 0u);
    }
  }
}

// "Shell" (box 1 x 1) moves against the trigger volume "Bin" (box 2 x 2 at the
// origin); both have probes. Each frame's notes are compared in sorted order.
TEST_F(Pointer, TriggerVolumesReportEnterAndExitOnce) {
  GameObject& bin = part("Bin", {0, 0, 0}, 2);
  // Just the bin is a trigger, yet both objects are told of the enter and the exit.
  bin.get<scene::Collider2D>()->is_trigger = true;
  GameObject& shell = part("Shell", {-5, 0, 0}, 1);
  struct Step {
    const char* what;
    std::function<void()> act;
    Trace expected;
  };
  // Written in sorted order, as the frame's notes are sorted before the comparison.
  const Trace enter = {"Bin:enter Shell", "Shell:enter Bin"};
  const Trace exit = {"Bin:exit Shell", "Shell:exit Bin"};
  // The bin reaches to x = 1 and the shell 0.5 to each side, so they overlap while the shell is
  // nearer than 1.5: at 1.4 its left edge is at 0.9, still inside. A deactivated shell gets no
  // exit note of its own and the bin alone reports it; with just the collider disabled, the
  // shell's probe is still active and both report. After the step that destroys the shell, no
  // later step may use the reference.
  const Step steps[] = {
      {"apart", [] {}, {}},
      {"moved inside", [&] { shell.set_local_position({0, 0, 0}); }, enter},
      {"stays inside", [] {}, {}},
      {"moves within", [&] { shell.set_local_position({0.3f, 0.2f, 0}); }, {}},
      {"overlapping at the edge", [&] { shell.set_local_position({1.4f, 0, 0}); }, {}},
      {"moved out", [&] { shell.set_local_position({5, 0, 0}); }, exit},
      {"stays out", [] {}, {}},
      {"moved back in", [&] { shell.set_local_position({0, 0, 0}); }, enter},
      {"deactivated inside", [&] { shell.set_active(false); }, {"Bin:exit Shell"}},
      {"inactive inside", [] {}, {}},
      {"reactivated inside", [&] { shell.set_active(true); }, enter},
      {"its collider disabled", [&] { shell.get<scene::Collider2D>()->set_enabled(false); }, exit},
      {"its collider enabled again", [&] { shell.get<scene::Collider2D>()->set_enabled(true); }, enter},
      {"destroyed inside (the volume's exit comes as it goes)", [&] { world.destroy(&shell); }, {"Bin:exit Shell"}},
      {"gone", [] {}, {}},
  };
  for (const Step& s : steps) {
    s.act();
    Trace got = frame();
    // The order in which the two objects are told is left open; the test fixes just which notes a
    // frame gives.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, s.expected) << s.what;
  }
}

}  // namespace
