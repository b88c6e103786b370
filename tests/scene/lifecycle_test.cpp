// lifecycle_test.cpp: when a script's load, enable, start, update, disable and
// destroy handlers run: activation loads (once) and enables at once, start
// waits for the frame and comes before the first update, disable and enable
// follow the object's and the script's flags.
#include <functional>

#include "scene_test_support.h"

namespace {

using scene::GameObject;
using scene_test::note;
using scene_test::Probe;
using scene_test::trace;
using Trace = std::vector<std::string>;

class Lifecycle : public scene_test::WorldTest {};

// Adding a script to an active object runs load and enable before the call returns. The first
// frame brings start and then update, and later frames bring updates without another start.
TEST_F(Lifecycle, ActivationLoadsAndEnablesAtOnceAndStartPrecedesTheFirstUpdate) {
  GameObject& a = world.create("A");
  world.add_script<Probe>(a);
  EXPECT_EQ(trace(), (Trace{"A:load", "A:enable"}));
  frames(1);
  EXPECT_EQ(trace(), (Trace{"A:load", "A:enable", "A:start", "A:update"}));
  trace().clear();
  frames(2);
  EXPECT_EQ(trace(), (Trace{"A:update", "A:update"}));
}

// After a first frame (the script on "A", a child of "P", has started), one
// action between frames and one more frame give this trace.
TEST_F(Lifecycle, DisableAndEnableCycles) {
  struct Case {
    const char* what;
    std::function<void(scene::World&, GameObject& parent, GameObject& a, Probe& p)> act;
    // Covers the action itself and the frame after it. Since the script has already started, no
    // row contains a start, not even after it is switched off and on again.
    Trace expected;
  };
  const Case cases[] = {
      {"nothing", [](auto&, auto&, auto&, auto&) {}, {"A:update"}},
      {"deactivate the object", [](auto&, auto&, GameObject& a, auto&) { a.set_active(false); }, {"A:disable"}},
      {"deactivate and reactivate the object",
       [](auto&, auto&, GameObject& a, auto&) {
         // Both changes fall between two frames, yet each runs its handler at once; they do not
         // cancel out.
         a.set_active(false);
         a.set_active(true);
       },
       {"A:disable", "A:enable", "A:update"}},
      {"activate an active object", [](auto&, auto&, GameObject& a, auto&) { a.set_active(true); }, {"A:update"}},
      {"deactivate the parent", [](auto&, GameObject& p, auto&, auto&) { p.set_active(false); }, {"A:disable"}},
      {"deactivate and reactivate the parent",
       [](auto&, GameObject& p, auto&, auto&) {
         p.set_active(false);
         p.set_active(true);
       },
       {"A:disable", "A:enable", "A:update"}},
      {"disable the script", [](auto&, auto&, auto&, Probe& s) { s.set_enabled(false); }, {"A:disable"}},
      {"disable and re-enable the script",
       [](auto&, auto&, auto&, Probe& s) {
         s.set_enabled(false);
         s.set_enabled(true);
       },
       {"A:disable", "A:enable", "A:update"}},
      {"a disabled script stays disabled when its object comes back",
       [](auto&, auto&, GameObject& a, Probe& s) {
         // The script is already disabled when its object goes off and on, so neither step runs a
         // handler and a single disable is left. Its own flag outlives the object's changes.
         s.set_enabled(false);
         a.set_active(false);
         a.set_active(true);
       },
       {"A:disable"}},
      {"enabling the script of an inactive object waits for the object",
       [](auto&, auto&, GameObject& a, Probe& s) {
         a.set_active(false);
         s.set_enabled(false);
         s.set_enabled(true);
         // The mark splits the trace: toggling the script's flag in an inactive object leaves
         // nothing before it, and the enable comes after it, from the object's activation.
         note("-");
         a.set_active(true);
       },
       {"A:disable", "-", "A:enable", "A:update"}},
      {"destroy the object",
       [](scene::World& w, auto&, GameObject& a, auto&) { w.destroy(&a); },
       {"A:update", "A:disable", "A:destroy"}},
      {"destroy an inactive object",
       [](scene::World& w, auto&, GameObject& a, auto&) {
         // The disable comes from this line, and destroying does not repeat it. An active object
         // that is destroyed, as in the row above, still gets its update in that frame, then
         // disable and destroy.
         a.set_active(false);
         w.destroy(&a);
       },
       {"A:disable", "A:destroy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case runs in a world of its own, but the trace is shared between worlds, which is why
    // it is cleared below.
    scene::ScriptRegistry reg;
    scene::World w({&reg});
    GameObject& parent = w.create("P");
    GameObject& a = w.create("A", &parent);
    Probe& p = w.add_script<Probe>(a);
    // Uses up load, enable, start and the first update, so the expected traces begin from a script
    // that is already running.
    w.frame(scene_test::kDt);
    trace().clear();
    c.act(w, parent, a, p);
    w.frame(scene_test::kDt);
    EXPECT_EQ(trace(), c.expected);
  }
}

TEST_F(Lifecycle, StartWaitsUntilTheScriptIsEnabledInAnActiveObject) {
  struct Case {
    const char* what;
    // The first function runs before any frame and keeps the script from starting; the second
    // undoes it after three frames have passed.
    std::function<void(GameObject& a, Probe& p)> hold, release;
    Trace held, released;
  };
  const Case cases[] = {
      {"script disabled before its first frame", [](auto&, Probe& p) { p.set_enabled(false); },
       [](auto&, Probe& p) { p.set_enabled(true); }, {"A:load", "A:enable", "A:disable"},
       {"A:enable", "A:start", "A:update"}},
      {"object deactivated before its first frame", [](GameObject& a, auto&) { a.set_active(false); },
       [](GameObject& a, auto&) { a.set_active(true); }, {"A:load", "A:enable", "A:disable"},
       {"A:enable", "A:start", "A:update"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared before the world is built, because the load and enable from adding the script belong
    // to the expected trace.
    trace().clear();
    scene::ScriptRegistry reg;
    scene::World w({&reg});
    GameObject& a = w.create("A");
    Probe& p = w.add_script<Probe>(a);
    c.hold(a, p);
    // Several frames, so that a start that merely came late would show up too.
    for (int i = 0; i < 3; ++i) w.frame(scene_test::kDt);
    EXPECT_EQ(trace(), c.held);
    EXPECT_FALSE(p.started());
    trace().clear();
    c.release(a, p);
    w.frame(scene_test::kDt);
    // The start that was held back is not lost: it comes in the first frame after the release,
    // between enable and update. Load is not repeated.
    EXPECT_EQ(trace(), c.released);
  }
}

// "Switch" turns another script on from one of its handlers in frame 2; that
// script's start and first update come in the frame given by the case.
class Switch : public scene::Script {
 public:
  static constexpr const char* kName = "switch";
  static void describe(scene::ScriptClass<Switch>&) {}
  enum class How { enable_in_update, add_in_update, enable_in_late_update, enable_in_start };
  How how = How::enable_in_update;
  // Not owned. The test sets it after adding the script, which is early enough because the
  // handlers that use it run during frames.
  GameObject* other = nullptr;

  void on_start() override {
    // Needs no frame check, since start runs once, here in frame 1.
    if (how == How::enable_in_start) turn_on();
  }
  void update() override {
    // Acting in frame 2 alone makes it happen once, after this script has been through a whole
    // frame.
    if (world().time().frame == 2 && (how == How::enable_in_update || how == How::add_in_update)) turn_on();
  }
  void late_update() override {
    if (world().time().frame == 2 && how == How::enable_in_late_update) turn_on();
  }
  void turn_on() {
    // The note has no "B:" prefix, so the test neither stamps it with a frame nor picks it as one
    // of the other script's handlers.
    note("switch@" + std::to_string(world().time().frame));
    // Adding makes a new script on the other object; the remaining ways enable the one that is
    // already there, so the test must have added it beforehand.
    if (how == How::add_in_update)
      world().add_script<Probe>(*other);
    else
      other->get<Probe>()->set_enabled(true);
  }
};

// A script turned on in update or late update in frame 2 has missed that frame's start step and
// begins in frame 3. One turned on during the start step of frame 1 is still picked up by that
// step.
TEST_F(Lifecycle, AScriptTurnedOnDuringAFrameStartsInTheRightFrame) {
  struct Case {
    const char* what;
    Switch::How how;
    long start_frame;
  };
  const Case cases[] = {
      {"enabled during update", Switch::How::enable_in_update, 3},
      {"added during update", Switch::How::add_in_update, 3},
      {"enabled during late update", Switch::How::enable_in_late_update, 3},
      {"enabled during the start step", Switch::How::enable_in_start, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene::ScriptRegistry reg;
    scene::World w({&reg});
    GameObject& b = w.create("B");
    // Disabled before any frame, so its start is still due. For the adding case the object stays
    // without a script until frame 2.
    if (c.how != Switch::How::add_in_update) w.add_script<Probe>(b).set_enabled(false);
    GameObject& s = w.create("S");
    // The switch's object sits after B in the update order on purpose.
    Switch& sw = w.add_script<Switch>(s);
    sw.how = c.how;
    sw.other = &b;
    trace().clear();
    for (int f = 1; f <= 4; ++f) {
      w.frame(scene_test::kDt);
      // The notes of the other script carry no frame number, so it is added after each frame: a
      // "B:start" left by frame 3 becomes "B:start@3". The trace is not cleared between frames,
      // and the test for "@" keeps older entries from being stamped again.
      for (std::string& t : trace())
        if (t.rfind("B:", 0) == 0 && t.find('@') == std::string::npos) t += "@" + std::to_string(f);
    }
    // Each handler's frame, in order of the trace.
    Trace got;
    // Just the first two matching entries count. If an update came before the start, or the first
    // update a frame later than it, the pair would differ from the expected one.
    for (const std::string& t : trace())
      if (t.find(":start") != std::string::npos || t.find(":update@") != std::string::npos)
        if (got.size() < 2) got.push_back(t);
    const std::string f = std::to_string(c.start_frame);
    EXPECT_EQ(got, (Trace{"B:start@" + f, "B:update@" + f}));
  }
}

// Four scripts U0..U3 update in that order; in frame 2 one of them acts on
// another. Every script active at its turn updates exactly once that frame.
class Counter : public scene::Script {
 public:
  static constexpr const char* kName = "counter";
  static void describe(scene::ScriptClass<Counter>&) {}
  // Empty for the scripts that do not act; the test sets it on one of the four.
  std::function<void(Counter&)> in_frame_2;
  int updates = 0;
  void update() override {
    // Counted before the action, so a script that switches itself off has already had its update
    // for this frame.
    ++updates;
    if (world().time().frame == 2 && in_frame_2) in_frame_2(*this);
  }
};

// Guards the walk over the active scripts while it changes. If U2 switches off U0 and the list
// closes the gap at once, U3 moves into the place just visited and would be skipped; the expected
// result is still one update each.
TEST_F(Lifecycle, EveryActiveScriptUpdatesOnceAFrameWhateverTheOthersDo) {
  struct Case {
    const char* what;
    int actor;
    std::function<void(std::vector<Counter*>&)> act;
    // A zero stands where a script was switched off before its turn: U1 switching off U3 gives {1,
    // 1, 1, 0}, while switching off a script that has had its turn changes nothing.
    std::vector<int> updates;  // in frame 2
  };
  const Case cases[] = {
      {"a later script deactivates an earlier one", 2,
       [](auto& u) { u[0]->object().set_active(false); }, {1, 1, 1, 1}},
      {"a later script deactivates the first two", 3,
       [](auto& u) {
         u[0]->object().set_active(false);
         u[1]->object().set_active(false);
       },
       {1, 1, 1, 1}},
      {"a script deactivates itself", 1, [](auto& u) { u[1]->object().set_active(false); }, {1, 1, 1, 1}},
      {"a script deactivates a later one", 1, [](auto& u) { u[3]->object().set_active(false); }, {1, 1, 1, 0}},
      {"a later script disables and re-enables an earlier one", 2,
       [](auto& u) {
         // Coming back in the middle of a frame must not give U0 a second turn, as putting it at
         // the end of the list being walked would.
         u[0]->set_enabled(false);
         u[0]->set_enabled(true);
       },
       {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene::ScriptRegistry reg;
    scene::World w({&reg});
    std::vector<Counter*> u;
    for (int i = 0; i < 4; ++i) u.push_back(&w.add_script<Counter>(w.create("U" + std::to_string(i))));
    w.frame(scene_test::kDt);
    // Drops the update of the first frame, so the numbers compared are those of frame 2 alone.
    for (Counter* s : u) s->updates = 0;
    u[static_cast<std::size_t>(c.actor)]->in_frame_2 = [&](Counter&) { c.act(u); };
    w.frame(scene_test::kDt);
    std::vector<int> got;
    for (Counter* s : u) got.push_back(s->updates);
    EXPECT_EQ(got, c.updates);
  }
}

// A script added to an object that is not active in the scene loads and
// enables only when the object becomes active.
TEST_F(Lifecycle, AScriptAddedToAnInactiveObjectLoadsWhenActivated) {
  struct Case {
    const char* what;
    // Must return an object without a script that is inactive in the scene, through its own flag
    // or through its parent's.
    std::function<GameObject&(scene::World&)> make;        // the inactive object
    std::function<void(scene::World&, GameObject&)> wake;  // makes it active
  };
  const Case cases[] = {
      {"object deactivated after it was active",
       [](scene::World& w) -> GameObject& {
         GameObject& a = w.create("A");
         a.set_active(false);
         return a;
       },
       [](scene::World&, GameObject& a) { a.set_active(true); }},
      {"object under a parent that was deactivated",
       [](scene::World& w) -> GameObject& {
         GameObject& p = w.create("P");
         GameObject& a = w.create("A", &p);
         // The child is switched off through its parent while its own flag stays on, so the check
         // has to look at the whole hierarchy.
         p.set_active(false);
         return a;
       },
       [](scene::World&, GameObject& a) { a.parent()->set_active(true); }},
      {"object created under an inactive parent",
       [](scene::World& w) -> GameObject& {
         GameObject& p = w.create("P");
         p.set_active(false);
         return w.create("A", &p);
       },
       [](scene::World&, GameObject& a) { a.parent()->set_active(true); }},
      {"object moved under an inactive parent",
       [](scene::World& w) -> GameObject& {
         GameObject& p = w.create("P");
         p.set_active(false);
         GameObject& a = w.create("A");
         // The object's own flag is on throughout; the move alone makes it inactive, and moving it
         // back to the root wakes it without touching any flag.
         a.set_parent(&p);
         return a;
       },
       [](scene::World&, GameObject& a) { a.set_parent(nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene::ScriptRegistry reg;
    scene::World w({&reg});
    GameObject& a = c.make(w);
    trace().clear();
    Probe& p = w.add_script<Probe>(a);
    // A whole frame passes with no handler at all, not even load: adding a script to an inactive
    // object runs nothing.
    w.frame(scene_test::kDt);
    EXPECT_EQ(trace(), Trace{});
    c.wake(w, a);
    // Checked before the next frame, because waking the object must load and enable the script at
    // once.
    EXPECT_EQ(trace(), (Trace{"A:load", "A:enable"}));
    w.frame(scene_test::kDt);
    EXPECT_TRUE(p.started());
    // A second activation does not load again.
    trace().clear();
    a.set_active(false);
    a.set_active(true);
    EXPECT_EQ(trace(), (Trace{"A:disable", "A:enable"}));
  }
}

}  // namespace
