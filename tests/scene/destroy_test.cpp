// destroy_test.cpp: deferred destruction and the handles that outlive it. An
// object destroyed during a frame is still there (and findable) until the end
// of that frame; afterwards handles to it resolve to null, also when its slot
// holds a newer object.
#include <algorithm>
#include <functional>

#include "scene/collider.h"
#include "scene_test_support.h"

namespace {

using scene::GameObject;
using scene::Ref;
using scene_test::note;
using scene_test::Probe;
using scene_test::trace;
using Trace = std::vector<std::string>;

// Destroys "Victim" in its update of frame 2 and looks for it afterwards.
class Killer : public scene::Script {
 public:
  static constexpr const char* kName = "killer";
  static void describe(scene::ScriptClass<Killer>&) {}
  void update() override {
    if (world().time().frame != 2) return;
    world().destroy(world().find("Victim"));
    look("update");
  }
  void late_update() override {
    if (world().time().frame == 2) look("late update");
  }
  void look(const std::string& when) {
    if (world().find("Victim") && world().find_any("Victim") && victim.get() && !world().find_name_contains("Vic").empty())
      note("found in " + when);
  }
  Ref victim;
};

class Destroy : public scene_test::WorldTest {};

TEST_F(Destroy, TheObjectIsFindableUntilTheEndOfTheFrameAndGoneAfter) {
  GameObject& victim = world.create("Victim");
  world.create("Victim child", &victim);
  Killer& k = world.add_script<Killer>(world.create("Killer"));
  k.victim = &victim;
  const std::size_t before = world.object_count();
  frames(2);
  EXPECT_EQ(trace(), (Trace{"found in update", "found in late update"}));
  EXPECT_EQ(world.find("Victim"), nullptr);
  EXPECT_EQ(world.find_any("Victim"), nullptr);
  EXPECT_EQ(world.find("Victim/Victim child"), nullptr);
  EXPECT_TRUE(world.find_name_contains("Vic").empty());
  EXPECT_EQ(k.victim.get(), nullptr);
  EXPECT_EQ(world.object_count(), before - 2);
}

// Every kind of handle to a destroyed object resolves to null, and using it
// throws MissingObject (which the engine logs around handlers).
TEST_F(Destroy, HandlesToADestroyedObjectResolveToNull) {
  struct Case {
    const char* what;
    std::function<bool()> resolves;
    std::function<void()> use;
  };
  GameObject& o = world.create("Slide");
  scene::Collider2D* col = &o.add<scene::Collider2D>();
  Ref ref = &o;
  scene::CRef<scene::Collider2D> cref = col;
  const Case cases[] = {
      {"Ref", [&] { return ref.get() != nullptr; }, [&] { (void)ref->name(); }},
      {"Ref in a bool context", [&] { return static_cast<bool>(ref); }, [&] { (void)(*ref).name(); }},
      {"CRef", [&] { return cref.get() != nullptr; }, [&] { (void)cref->size; }},
      {"CRef's object", [&] { return cref.object().get() != nullptr; }, [&] { (void)cref.object()->name(); }},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.resolves()) << c.what;
  world.destroy(&o);
  for (const Case& c : cases) EXPECT_TRUE(c.resolves()) << c.what << " (same frame)";
  frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(c.resolves());
    EXPECT_THROW(c.use(), scene::MissingObject);
  }
}

class UsesAHandle : public scene::Script {
 public:
  static constexpr const char* kName = "uses_a_handle";
  static void describe(scene::ScriptClass<UsesAHandle>&) {}
  Ref part;
  void update() override {
    note("update");
    part->set_local_position({1, 0, 0});
    note("after use");
  }
};

TEST_F(Destroy, AHandlerUsingAHandleToAGoneObjectIsEndedAndLogged) {
  GameObject& part = world.create("Part");
  UsesAHandle& s = world.add_script<UsesAHandle>(world.create("User"));
  s.part = &part;
  world.destroy(&part);
  frames(1);  // uses it in this frame, before the destroy
  scene::log().clear();
  trace().clear();
  frames(2);
  EXPECT_EQ(trace(), (Trace{"update", "update"}));
  EXPECT_EQ(logged("script.error"), 2u);
}

TEST_F(Destroy, AStaleHandleDoesNotResolveToTheObjectInItsReusedSlot) {
  GameObject& old_obj = world.create("Case");
  Ref stale = &old_obj;
  const scene::ObjectId old_id = old_obj.id();
  world.destroy(&old_obj);
  frames(1);
  GameObject& fresh = world.create("Case");
  ASSERT_EQ(fresh.id().index, old_id.index) << "the test needs the slot to be reused";
  EXPECT_EQ(stale.get(), nullptr);
  EXPECT_EQ(world.resolve(old_id), nullptr);
  EXPECT_FALSE(stale == Ref(&fresh));
  EXPECT_EQ(Ref(&fresh).get(), &fresh);
  EXPECT_EQ(world.find("Case"), &fresh);
}

// A parent "P" (children "A", "B"; "A" has child "A1"); each object has a
// probe. Destroying in one frame, in any order, destroys each object once.
TEST_F(Destroy, DestroyingParentAndChildrenInTheSameFrame) {
  struct Case {
    const char* what;
    std::vector<const char*> order;
    std::vector<const char*> gone, kept;
  };
  const Case cases[] = {
      {"parent only", {"P"}, {"P", "A", "A1", "B"}, {}},
      {"child then parent", {"A1", "P"}, {"P", "A", "A1", "B"}, {}},
      {"parent then child", {"P", "A1"}, {"P", "A", "A1", "B"}, {}},
      {"parent then every child", {"P", "A", "A1", "B"}, {"P", "A", "A1", "B"}, {}},
      {"the same object twice", {"A", "A"}, {"A", "A1"}, {"P", "B"}},
      {"a child and its own child", {"A1", "A"}, {"A", "A1"}, {"P", "B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    trace().clear();
    scene::ScriptRegistry reg;
    scene::World w({&reg});
    GameObject& p = w.create("P");
    GameObject& a = w.create("A", &p);
    w.create("A1", &a);
    w.create("B", &p);
    for (const char* n : {"P", "A", "A1", "B"}) w.add_script<Probe>(*w.find(n));
    w.frame(scene_test::kDt);
    trace().clear();
    for (const char* n : c.order) w.destroy(w.find(n));
    w.frame(scene_test::kDt);
    for (const char* n : c.gone) {
      EXPECT_EQ(w.find_any(n), nullptr) << n;
      EXPECT_EQ(std::count(trace().begin(), trace().end(), std::string(n) + ":destroy"), 1) << n;
    }
    for (const char* n : c.kept) {
      EXPECT_NE(w.find(n), nullptr) << n;
      EXPECT_EQ(std::count(trace().begin(), trace().end(), std::string(n) + ":destroy"), 0) << n;
    }
    EXPECT_EQ(w.object_count(), c.kept.size());
    // The world goes on: the survivors update, new objects take the slots.
    w.create("P");
    w.frame(scene_test::kDt);
  }
}

// Destroy handlers that reach for more: they destroy another object (gone in
// the same frame) or try to start a routine (refused: it could outlive them).
class Dying : public scene::Script {
 public:
  static constexpr const char* kName = "dying";
  static void describe(scene::ScriptClass<Dying>&) {}
  void on_destroy() override {
    world().destroy(world().find("Other"));
    start_routine(after_death());
  }
  scene::Routine after_death() {
    note("routine ran");
    co_await scene::next_frame();
    note("routine resumed");
  }
};

TEST_F(Destroy, DestroyHandlersCanDestroyMoreButCannotStartRoutines) {
  world.create("Other");
  GameObject& d = world.create("Dying");
  world.add_script<Dying>(d);
  world.destroy(&d);
  frames(1);
  EXPECT_EQ(world.find_any("Other"), nullptr);
  EXPECT_EQ(world.find_any("Dying"), nullptr);
  frames(2);
  EXPECT_EQ(trace(), Trace{});
  EXPECT_EQ(world.scheduler().count(), 0u);
}

}  // namespace
