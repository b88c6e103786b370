// routine_test.cpp: timed routines: they run at once to their first wait, each
// wait resumes them in the frame and step it names, awaiting another routine
// resumes when that one ends, and they stop with their object (deactivated or
// destroyed), when stopped by the script, or when they throw.
#include <functional>
#include <stdexcept>

#include "scene_test_support.h"

namespace {

using scene::GameObject;
using scene::Routine;
using scene_test::note;
using scene_test::trace;
using Trace = std::vector<std::string>;
using MakeWait = std::function<scene::detail::Wait(scene::World&)>;

// Tags a note with the current frame number, for example "tick@3", which frames_of takes apart
// again. Before the first frame the number is 0.
std::string at(const scene::World& w, const std::string& label) {
  return label + "@" + std::to_string(w.time().frame);
}

// The label is taken by value because a coroutine keeps its own copy of such parameters across a
// wait, while a reference to a temporary would dangle by the time it resumes. The world is a plain
// pointer and has to outlive the routine.
Routine wait_then_note(scene::World* w, scene::detail::Wait wait, std::string label) {
  note(at(*w, label + " started"));
  co_await wait;
  note(at(*w, label));
}

// Runs `on_update` in its every-frame handler (null: nothing).
class Runner : public scene::Script {
 public:
  static constexpr const char* kName = "runner";
  static void describe(scene::ScriptClass<Runner>&) {}
  std::function<void(Runner&)> on_update;
  void update() override {
    if (on_update) on_update(*this);
  }
};

class Routines : public scene_test::WorldTest {
 protected:
  Runner& runner(const std::string& name = "Runner", GameObject* parent = nullptr) {
    return world.add_script<Runner>(world.create(name, parent));
  }
  // The frames in which `label` was noted.
  static std::vector<long> frames_of(const std::string& label) {
    // The "@" is part of the prefix, so "resumed" matches "resumed@30" but not "resumed
    // started@0". Frames come out in the order noted, repeats included.
    std::vector<long> out;
    for (const std::string& t : trace())
      if (t.rfind(label + "@", 0) == 0) out.push_back(std::stol(t.substr(label.size() + 1)));
    return out;
  }
};

TEST_F(Routines, RunAtOnceToTheirFirstWait) {
  Runner& r = runner();
  // No frame is run here, so the one note has to come from within start_routine.
  r.start_routine(wait_then_note(&world, scene::next_frame(), "step"));
  EXPECT_EQ(trace(), (Trace{"step started@0"}));
}

// Each wait, started before the first frame or from an update handler in
// frame 10, resumes the routine in the frame given (60 frames a second).
TEST_F(Routines, EachWaitResumesInTheFrameItNames) {
  struct Case {
    const char* what;
    MakeWait wait;
    long from_outside, from_update_10;
  };
  // At 60 frames a second 0.5 s is 30 frames, giving 0 + 30 = 30 and 10 + 30 = 40. An end-of-frame
  // wait started in an update still has the end of frame 10 ahead of it, so it gives 10, not 11.
  // The condition on frame 15 does not depend on the start; one that is already true still costs a
  // frame.
  const Case cases[] = {
      {"next_frame", [](auto&) { return scene::next_frame(); }, 1, 11},
      {"end_of_frame", [](auto&) { return scene::end_of_frame(); }, 1, 10},
      {"wait_seconds(0) waits one frame", [](auto&) { return scene::wait_seconds(0); }, 1, 11},
      {"wait_seconds of one frame", [](auto&) { return scene::wait_seconds(1 / 60.f); }, 1, 11},
      {"wait_seconds(0.5)", [](auto&) { return scene::wait_seconds(0.5f); }, 30, 40},
      {"wait_seconds(1)", [](auto&) { return scene::wait_seconds(1); }, 60, 70},
      {"wait_real_seconds(1)", [](auto&) { return scene::wait_real_seconds(1); }, 60, 70},
      {"wait_until an already true condition", [](auto&) { return scene::wait_until([] { return true; }); }, 1, 11},
      {"wait_until frame 15",
       [](scene::World& w) { return scene::wait_until([&w] { return w.time().frame >= 15; }); }, 15, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each pass needs a new world so that frames count from 0 again, and a cleared trace because
    // both passes write to the same one.
    for (bool outside : {true, false}) {
      SCOPED_TRACE(outside ? "started before the first frame" : "started in the update of frame 10");
      trace().clear();
      scene::ScriptRegistry reg;
      scene::World w({&reg});
      Runner& r = w.add_script<Runner>(w.create("Runner"));
      if (outside)
        r.start_routine(wait_then_note(&w, c.wait(w), "resumed"));
      else
        r.on_update = [&](Runner& self) {
          if (w.time().frame == 10) self.start_routine(wait_then_note(&w, c.wait(w), "resumed"));
        };
      // 100 frames go well past the latest expected one, 70, so a second resume would show up as
      // an extra element.
      for (int i = 0; i < 100; ++i) w.frame(scene_test::kDt);
      EXPECT_EQ(frames_of("resumed"), std::vector<long>{outside ? c.from_outside : c.from_update_10});
    }
  }
}

TEST_F(Routines, AOneSecondWaitIsNotOverAfter095SecondsAndIsAfter01More) {
  Runner& r = runner();
  r.start_routine(wait_then_note(&world, scene::wait_seconds(1), "resumed"));
  // 57 / 60 = 0.95, three frames short of the full second. The six frames after that reach 63, but
  // the routine must have resumed in 60, the first frame at which the second is over.
  frames(57);  // 0.95 s
  EXPECT_NEAR(world.time().time, 0.95, 1e-6);
  EXPECT_TRUE(frames_of("resumed").empty());
  frames(6);  // 0.1 s more
  EXPECT_EQ(frames_of("resumed"), std::vector<long>{60});
}

// The second wait is created when the first has ended and counts from there: 0.95 s is 57 frames,
// 0.1 s is 6 more, so the second note falls in frame 57 + 6 = 63.
Routine two_waits(scene::World* w) {
  co_await scene::wait_seconds(0.95f);
  note(at(*w, "first"));
  co_await scene::wait_seconds(0.1f);
  note(at(*w, "second"));
}

TEST_F(Routines, ChainedWaitsAddUp) {
  runner().start_routine(two_waits(&world));
  frames(100);
  EXPECT_EQ(frames_of("first"), std::vector<long>{57});
  EXPECT_EQ(frames_of("second"), std::vector<long>{63});
}

class Late : public scene::Script {
 public:
  static constexpr const char* kName = "late";
  static void describe(scene::ScriptClass<Late>&) {}
  void update() override {
    if (world().time().frame == 2) start_routine(wait_then_note(&world(), scene::end_of_frame(), "end"));
  }
  void late_update() override { note(at(world(), "late")); }
};

TEST_F(Routines, EndOfFrameResumesAfterLateUpdateAndDrawingOfTheSameFrame) {
  world.add_script<Late>(world.create("L"));
  world.set_draw_hook([](scene::World& w) { note(at(w, "draw")); });
  frames(3);
  // "end started@2" comes before "late@2" because the routine runs to its wait inside the update;
  // "end@2" comes after "draw@2" and before anything of frame 3.
  EXPECT_EQ(trace(), (Trace{"late@1", "draw@1", "end started@2", "late@2", "draw@2", "end@2", "late@3", "draw@3"}));
}

// ---------------------------------------------------------------- nesting

Routine child_body(scene::World* w, int depth, MakeWait wait) {
  // Only the innermost routine, at depth 1, uses the wait; the outer ones are held up by awaiting
  // it. With a null wait nothing suspends. Each level notes once, so depth 3 leaves three "child
  // done" notes.
  if (depth > 1) {
    co_await child_body(w, depth - 1, wait);
  } else if (wait) {
    co_await wait(*w);
  }
  note(at(*w, "child done"));
}

Routine parent_body(scene::World* w, int depth, MakeWait wait) {
  co_await child_body(w, depth, wait);
  note(at(*w, "parent resumed"));
  // An ordinary wait after the nested one, to check that the routine is resumed normally again
  // once its child is gone.
  co_await scene::next_frame();
  note(at(*w, "parent next"));
}

// A routine awaiting another resumes in the step in which that one ends, as
// if the awaited routine's body were written in place.
TEST_F(Routines, AwaitingARoutineResumesWhenItEnds) {
  struct Case {
    const char* what;
    int depth;
    MakeWait wait;
    long resumed;
  };
  // 0.5 s stays 30 frames at every depth: handing the end of a routine up through several levels
  // must not add a frame.
  const Case cases[] = {
      {"child with no wait", 1, nullptr, 0},
      {"child waiting one frame", 1, [](auto&) { return scene::next_frame(); }, 1},
      {"child waiting 0.5 s", 1, [](auto&) { return scene::wait_seconds(0.5f); }, 30},
      {"child waiting for the end of the frame", 1, [](auto&) { return scene::end_of_frame(); }, 1},
      {"grandchild waiting one frame", 2, [](auto&) { return scene::next_frame(); }, 1},
      {"three levels waiting 0.5 s", 3, [](auto&) { return scene::wait_seconds(0.5f); }, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    trace().clear();
    scene::ScriptRegistry reg;
    scene::World w({&reg});
    Runner& r = w.add_script<Runner>(w.create("Runner"));
    r.start_routine(parent_body(&w, c.depth, c.wait));
    for (int i = 0; i < 60; ++i) w.frame(scene_test::kDt);
    // The round brackets make depth copies of the frame, {30, 30, 30} for the last case; braces
    // would make a list of the two numbers.
    EXPECT_EQ(frames_of("child done"), std::vector<long>(static_cast<std::size_t>(c.depth), c.resumed));
    EXPECT_EQ(frames_of("parent resumed"), std::vector<long>{c.resumed});
    EXPECT_EQ(frames_of("parent next"), std::vector<long>{c.resumed + 1});
    EXPECT_EQ(w.scheduler().count(), 0u);
  }
}

// A stopped child does not leave the routine awaiting it waiting for ever:
// that one carries on at the next routine step.
Routine endless_child(scene::World* w) {
  note(at(*w, "child started"));
  for (;;) co_await scene::next_frame();
}

Routine awaits_endless(scene::World* w) {
  co_await endless_child(w);
  note(at(*w, "parent resumed"));
}

TEST_F(Routines, StoppingTheAwaitedRoutineLetsTheAwaitingOneGoOn) {
  Runner& r = runner();
  scene::RoutineId parent = r.start_routine(awaits_endless(&world));
  // A fresh scheduler hands out slots in order: the child is the second one.
  scene::RoutineId child{parent.index + 1, 1};
  world.frame(scene_test::kDt);
  // The child's id is worked out, not returned by a call, so the test goes no further unless that
  // id really is running; stopping a wrong one would prove nothing.
  ASSERT_TRUE(world.scheduler().running(child));
  world.scheduler().stop(child);
  world.frame(scene_test::kDt);
  // The stop falls between frames 1 and 2. The awaiting routine goes on in frame 2 and not inside
  // the call to stop, which would have noted frame 1.
  EXPECT_EQ(frames_of("parent resumed"), std::vector<long>{2});
  EXPECT_EQ(world.scheduler().count(), 0u);
}

// ---------------------------------------------------------------- stopping

Routine ticker(scene::World* w) {
  // Notes before it waits, so the first tick is made at frame 0 by start_routine, and the last one
  // names the last frame in which the routine ran.
  for (;;) {
    note(at(*w, "tick"));
    co_await scene::next_frame();
  }
}

// A routine ticking every frame from frame 0; after frame 3 the case acts.
TEST_F(Routines, StopWithTheirObjectOrWhenTheScriptStopsThem) {
  struct Case {
    const char* what;
    std::function<void(scene::World&, GameObject& o, Runner& r, scene::RoutineId id)> act;
    long last_tick;
  };
  // Acting after frame 3 leaves 3 as the last tick when the stop is immediate. Destroying takes
  // effect at the end of frame 4, so the routine still ticks in that frame. A routine that is not
  // stopped reaches 3 + 5 = 8, which the checks below also use to mean "still running".
  const Case cases[] = {
      {"nothing", [](auto&, auto&, auto&, auto) {}, 8},
      {"script disabled (routines keep running)", [](auto&, auto&, Runner& r, auto) { r.set_enabled(false); }, 8},
      {"object deactivated", [](auto&, GameObject& o, auto&, auto) { o.set_active(false); }, 3},
      {"object deactivated and reactivated at once",
       [](auto&, GameObject& o, auto&, auto) {
         o.set_active(false);
         o.set_active(true);
       },
       3},
      {"parent deactivated", [](auto&, GameObject& o, auto&, auto) { o.parent()->set_active(false); }, 3},
      {"object destroyed (at the end of the next frame)",
       [](scene::World& w, GameObject& o, auto&, auto) { w.destroy(&o); }, 4},
      {"parent destroyed", [](scene::World& w, GameObject& o, auto&, auto) { w.destroy(o.parent()); }, 4},
      {"stop_routine", [](auto&, auto&, Runner& r, scene::RoutineId id) { r.stop_routine(id); }, 3},
      {"stop_all_routines", [](auto&, auto&, Runner& r, auto) { r.stop_all_routines(); }, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    trace().clear();
    scene::ScriptRegistry reg;
    scene::World w({&reg});
    GameObject& o = w.create("Runner", &w.create("Parent"));
    Runner& r = w.add_script<Runner>(o);
    scene::RoutineId id = r.start_routine(ticker(&w));
    for (int i = 0; i < 3; ++i) w.frame(scene_test::kDt);
    c.act(w, o, r, id);
    for (int i = 0; i < 5; ++i) w.frame(scene_test::kDt);
    std::vector<long> ticks = frames_of("tick");
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.back(), c.last_tick);
    EXPECT_EQ(w.scheduler().running(id), c.last_tick == 8);
    // Reactivating a stopped routine's object does not bring it back.
    if (GameObject* again = w.find_any("Runner")) {
      again->set_active(true);
      if (GameObject* p = again->parent()) p->set_active(true);
      for (int i = 0; i < 2; ++i) w.frame(scene_test::kDt);
      // A routine that was not stopped ticks on through the two extra frames, so only the stopped
      // ones are compared.
      if (c.last_tick != 8) {
        EXPECT_EQ(frames_of("tick").back(), c.last_tick);
      }
    }
  }
}

// The act runs in the middle of the body. "after" shows that a stop does not cut the body off
// there, and "resumed" must not appear. The notes carry no frame, so the whole trace can be
// compared in one go.
Routine acts_then_waits(scene::World* w, Runner* self, std::function<void(Runner&)> act) {
  note("before");
  act(*self);
  note("after");
  co_await scene::next_frame();
  note("resumed");
}

// The awaited routine would note "child started@0" as soon as its body ran. An empty trace
// therefore shows that it was never begun, not just that it was never resumed.
Routine acts_then_awaits_a_child(scene::World* w, Runner* self) {
  self->object().set_active(false);
  co_await wait_then_note(w, scene::next_frame(), "child");
  note("resumed");
}

// A routine that stops itself (through its object or its script) runs on to
// its next wait and ends there.
TEST_F(Routines, ARoutineThatStopsItselfEndsAtItsNextWait) {
  struct Case {
    const char* what;
    std::function<void(Runner&)> act;
  };
  const Case cases[] = {
      {"deactivates its object", [](Runner& r) { r.object().set_active(false); }},
      {"deactivates and reactivates its object",
       [](Runner& r) {
         r.object().set_active(false);
         r.object().set_active(true);
       }},
      {"deactivates its parent", [](Runner& r) { r.object().parent()->set_active(false); }},
      {"stops the routines of its script", [](Runner& r) { r.stop_all_routines(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    trace().clear();
    scene::ScriptRegistry reg;
    scene::World w({&reg});
    Runner& r = w.add_script<Runner>(w.create("Runner", &w.create("Parent")));
    scene::RoutineId id = r.start_routine(acts_then_waits(&w, &r, c.act));
    // By the time start_routine returns the body has reached its wait, so the routine has already
    // ended before any frame is run.
    EXPECT_FALSE(r.routine_running(id));
    for (int i = 0; i < 3; ++i) w.frame(scene_test::kDt);
    EXPECT_EQ(trace(), (Trace{"before", "after"}));
    EXPECT_EQ(w.scheduler().count_owned_by(&r), 0u);
  }
}

TEST_F(Routines, ARoutineThatDeactivatedItsObjectDoesNotStartTheRoutineItAwaits) {
  Runner& r = runner();
  r.start_routine(acts_then_awaits_a_child(&world, &r));
  // The object is active again before the first frame, so its being inactive cannot be the reason
  // why nothing runs later.
  r.object().set_active(true);
  frames(3);
  EXPECT_EQ(trace(), Trace{});
  EXPECT_EQ(world.scheduler().count(), 0u);
}

TEST_F(Routines, AScriptOfAnInactiveObjectCannotStartOne) {
  Runner& r = runner();
  r.object().set_active(false);
  scene::RoutineId id = r.start_routine(wait_then_note(&world, scene::next_frame(), "step"));
  // start_routine still returns an id, but one that is not running. The empty trace below shows
  // that not even "step started" was noted, and that reactivating the object does not start the
  // routine late.
  EXPECT_FALSE(r.routine_running(id));
  r.object().set_active(true);
  frames(2);
  EXPECT_EQ(trace(), Trace{});
  EXPECT_EQ(logged("routine.inactive"), 1u);
}

// ---------------------------------------------------------------- errors

Routine throws_after(scene::World* w, int frames_first) {
  // With 0 the loop makes no wait and the exception is thrown during start_routine, which must
  // still return an id; with 2 it is thrown in frame 2, while the world runs its frame.
  for (int i = 0; i < frames_first; ++i) co_await scene::next_frame();
  note(at(*w, "throwing"));
  throw std::runtime_error("magazine jammed");
}

TEST_F(Routines, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
  struct Case {
    const char* what;
    std::function<Routine(scene::World&)> make;
  };
  const Case cases[] = {
      {"before its first wait", [](scene::World& w) { return throws_after(&w, 0); }},
      {"after two waits", [](scene::World& w) { return throws_after(&w, 2); }},
      {"in its wait condition",
       [](scene::World& w) {
         // The lambda only throws, so its return type is written out; it would otherwise be
         // deduced as void and not serve as a condition.
         return wait_then_note(&w, scene::wait_until([]() -> bool { throw std::runtime_error("magazine jammed"); }),
                               "never");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    trace().clear();
    scene::log().clear();
    scene::ScriptRegistry reg;
    scene::World w({&reg});
    Runner& r = w.add_script<Runner>(w.create("Gun"));
    int updates = 0;
    r.on_update = [&](Runner&) { ++updates; };
    // This routine and the update counter belong to the same script as the failing routine. Both
    // have to run through all five frames, which shows that the exception stops neither the script
    // nor its other routines.
    scene::RoutineId ticking = r.start_routine(ticker(&w));
    scene::RoutineId failing = r.start_routine(c.make(w));
    for (int i = 0; i < 5; ++i) w.frame(scene_test::kDt);
    EXPECT_FALSE(r.routine_running(failing));
    EXPECT_TRUE(r.routine_running(ticking));
    EXPECT_EQ(frames_of("tick").back(), 5);
    EXPECT_EQ(updates, 5);
    EXPECT_TRUE(frames_of("never").empty());
    ASSERT_EQ(scene::log().count("routine.error"), 1u);
    std::string text;
    for (const auto& e : scene::log().entries())
      if (e.id == "routine.error") text = e.text;
    EXPECT_NE(text.find("magazine jammed"), std::string::npos) << text;
  }
}

}  // namespace
