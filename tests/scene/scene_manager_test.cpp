// scene_manager_test.cpp: changing scenes: the old scene's objects stop at
// once and go at the end of the frame, kept objects survive, a background
// load holds at 0.9 until allowed (and until the resources' files have
// arrived) and wakes the routines awaiting it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "scene/asset_loader.h"
#include "scene/log.h"
#include "scene/resources.h"
#include "scene/scene_manager.h"
#include "scene/script.h"
#include "scene/script_class.h"
#include "scene/world.h"

namespace {

using namespace scene;
namespace fs = std::filesystem;

std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

// Writes its handlers to the journal, tagged with its label field.
class probe_stage : public Script {
 public:
  static constexpr const char* kName = "probe_stage";
  std::string label;
  void on_load() override { journal().push_back("load " + label); }
  void on_disable() override { journal().push_back("disable " + label); }
  void on_destroy() override { journal().push_back("destroy " + label); }
  // Lets the "fields" of a scene file set the label. It has to be filled in before on_load runs,
  // since the expected "load second A" already contains it.
  static void describe(ScriptClass<probe_stage>& c) { c.field("label", &probe_stage::label); }
};

// Loads a scene in the background from a routine and notes when it resumed.
class probe_loader : public Script {
 public:
  static constexpr const char* kName = "probe_loader";
  std::string target;
  bool resumed = false;
  long resumed_frame = -1;
  bool ok = false;
  // The handle is a local of the coroutine, so it lives across the wait and can be asked for the
  // outcome afterwards. The body writes to the script's own members, so the script has to survive
  // the scene change.
  Routine run() {
    SceneLoad op = world().scenes().load_async(target);
    co_await op;
    resumed = true;
    resumed_frame = world().time().frame;
    ok = !op.failed();
  }
  static void describe(ScriptClass<probe_loader>&) {}
};

// Static, because each world is given a pointer to it and must not outlive it.
const ScriptRegistry& registry() {
  static ScriptRegistry r = [] {
    ScriptRegistry x;
    x.add<probe_stage>();
    x.add<probe_loader>();
    return x;
  }();
  return r;
}

// Name and label go into the JSON text unescaped, so they must not contain quotes or backslashes.
std::string stage(const std::string& name, const std::string& label) {
  return R"({"name": ")" + name + R"(", "scripts": [{"class": "probe_stage", "fields": {"label": ")" + label + R"("}}]})";
}

struct Fixture {
  fs::path dir;
  std::unique_ptr<Resources> res;
  std::unique_ptr<World> world;
  Fixture() {
    log().set_echo(false);
    log().clear();
    journal().clear();
    std::random_device rd;
    // Two random numbers keep test processes that run at the same time out of each other's
    // folders.
    dir = fs::temp_directory_path() / ("gb_scene_test_" + std::to_string(rd()) + std::to_string(rd()));
    // Both scenes have an "A", so a lookup by that name tells whether the old or the new object is
    // found. Lens is a child and not a root, which shows that leaving a scene reaches below its
    // roots.
    write("scenes/first.json", R"({"scene": "first", "objects": [)" + stage("A", "first A") + ", " +
                                   stage("Keeper", "keeper") + R"(, {"name": "Main Camera", "children": [)" +
                                   stage("Lens", "first lens") + "]}]}");
    write("scenes/second.json", R"({"scene": "second", "objects": [)" + stage("A", "second A") + ", " +
                                    stage("C", "second C") + "]}");
    // This is well-formed JSON with an unknown component type: the file is found, but the scene
    // cannot be built from it.
    write("scenes/broken.json", R"({"scene": "broken", "objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    res = std::make_unique<Resources>(dir.string(), registry());
    Services sv;
    sv.scripts = &registry();
    sv.resources = res.get();
    world = std::make_unique<World>(sv);
  }
  ~Fixture() {
    // The world holds a pointer to the resources, so it goes before them and before the folder.
    // Removal reports into an error code because an exception leaving a destructor would end the
    // program.
    world.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void write(const std::string& rel, const std::string& text) {
    fs::create_directories((dir / rel).parent_path());
    // The temporary stream is closed at the end of this statement, so the text is written out
    // before anything reads the file.
    std::ofstream(dir / rel) << text;
  }
  void frame() { world->frame(1.0f / 60); }
  std::vector<std::string> root_names() const {
    std::vector<std::string> out;
    for (GameObject* o : world->roots()) out.push_back(o->name());
    return out;
  }
};

TEST(SceneManager, LoadReplacesTheSceneButKeepsKeptObjects) {
  Fixture f;
  ASSERT_TRUE(f.world->scenes().load("first"));
  EXPECT_EQ(f.world->scenes().active(), "first");
  // These pointers are still used after the second load. That is valid for old_a only until the
  // next frame ends, when its object is destroyed; the kept object stays valid.
  GameObject* old_a = f.world->find("A");
  GameObject* keeper = f.world->find("Keeper");
  ASSERT_TRUE(old_a && keeper);
  f.world->scenes().keep_on_load(keeper);
  f.frame();
  journal().clear();

  ASSERT_TRUE(f.world->scenes().load("second"));
  EXPECT_EQ(f.world->scenes().active(), "second");
  // The old objects stop at once; names find the new scene's objects.
  EXPECT_FALSE(old_a->active_in_hierarchy());
  GameObject* new_a = f.world->find("A");
  ASSERT_NE(new_a, nullptr);
  EXPECT_NE(new_a, old_a);
  EXPECT_EQ(f.world->find("Main Camera"), nullptr);
  // The old scene is switched off before the new one loads. Lens is disabled through its parent,
  // the keeper is missing because it stays active, and there is no "destroy" yet because that
  // waits for the end of the frame.
  EXPECT_EQ(journal(),
            (std::vector<std::string>{"disable first A", "disable first lens", "load second A", "load second C"}));

  // They are gone at the end of the frame; the kept one stays, still active.
  f.frame();
  EXPECT_EQ(f.world->find_any("Main Camera"), nullptr);
  EXPECT_EQ(f.world->find_any("Lens"), nullptr);
  EXPECT_EQ(f.root_names(), (std::vector<std::string>{"Keeper", "A", "C"}));
  EXPECT_TRUE(keeper->active_in_hierarchy());
  EXPECT_NE(std::find(journal().begin(), journal().end(), "destroy first A"), journal().end());
  EXPECT_EQ(std::find(journal().begin(), journal().end(), "destroy keeper"), journal().end());
}

TEST(SceneManager, MissingOrBrokenScenesLeaveTheSceneAlone) {
  struct Case {
    const char* name;
    const char* log_id;
  };
  // The last name would lead back to the existing first.json if it were followed as a path. It has
  // to be reported as missing all the same.
  const Case cases[] = {{"nowhere", "resource.missing"}, {"broken", "scene.bad"}, {"../scenes/first", "resource.missing"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    ASSERT_TRUE(f.world->scenes().load("first"));
    log().clear();
    EXPECT_FALSE(f.world->scenes().load(c.name));
    EXPECT_TRUE(log().has(c.log_id));
    EXPECT_EQ(f.world->scenes().active(), "first");
    EXPECT_NE(f.world->find("A"), nullptr);
  }
}

TEST(SceneManager, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
  Fixture f;
  ASSERT_TRUE(f.world->scenes().load("first"));
  f.frame();
  SceneLoad op = f.world->scenes().load_async("second");
  // This has to come before the next frame, in which the load would otherwise be activated.
  op.set_allow_activation(false);
  EXPECT_FLOAT_EQ(op.progress(), 0);
  EXPECT_FALSE(op.done());
  for (int i = 0; i < 3; ++i) {
    f.frame();
    EXPECT_FLOAT_EQ(op.progress(), 0.9f);
    EXPECT_FALSE(op.done());
    EXPECT_EQ(f.world->scenes().active(), "first");
    EXPECT_EQ(f.world->find("C"), nullptr);
  }
  op.set_allow_activation(true);
  f.frame();
  EXPECT_TRUE(op.done());
  EXPECT_FALSE(op.failed());
  EXPECT_FLOAT_EQ(op.progress(), 1);
  EXPECT_EQ(f.world->scenes().active(), "second");
  // The old scene's objects go at the end of the same frame that activates the new one, so this
  // "A" is the second scene's.
  EXPECT_EQ(f.root_names(), (std::vector<std::string>{"A", "C"}));
}

TEST(SceneManager, AnAllowedLoadWaitsForFilesStillArriving) {
  // The browser writes most pictures and sounds after the first frame: a
  // scene must not start before they are there.
  Fixture f;
  ASSERT_TRUE(f.world->scenes().load("first"));
  // Activation is left allowed in this test, so the arriving files are the one thing that holds
  // the load at 0.9.
  f.res->set_files_arriving(true);
  log().clear();
  SceneLoad op = f.world->scenes().load_async("second");
  for (int i = 0; i < 3; ++i) {
    f.frame();
    EXPECT_FLOAT_EQ(op.progress(), 0.9f);
    EXPECT_FALSE(op.done());
    EXPECT_EQ(f.world->scenes().active(), "first");
  }
  // Three frames were spent waiting, but the wait is logged once and not once a frame.
  EXPECT_EQ(log().count("scene.waits_for_files"), 1u);
  f.res->set_files_arriving(false);
  f.frame();
  EXPECT_TRUE(op.done());
  EXPECT_FALSE(op.failed());
  EXPECT_EQ(f.world->scenes().active(), "second");
}

TEST(SceneManager, RoutineAwaitingALoadResumesWhenTheSceneIsActive) {
  Fixture f;
  ASSERT_TRUE(f.world->scenes().load("first"));
  GameObject& holder = f.world->create("Loader");
  // Without this the holder would go with the first scene, and its routine would be stopped before
  // it could see the load finish.
  f.world->scenes().keep_on_load(&holder);
  auto& loader = f.world->add_script<probe_loader>(holder);
  loader.target = "second";
  f.frame();
  long started = f.world->time().frame;
  loader.start_routine(loader.run());
  EXPECT_FALSE(loader.resumed);
  f.frame();  // the scene is activated at this frame's input step
  EXPECT_TRUE(loader.resumed);
  EXPECT_EQ(loader.resumed_frame, started + 1);
  EXPECT_TRUE(loader.ok);
  EXPECT_NE(f.world->find("C"), nullptr);
  EXPECT_NE(f.world->find("Loader"), nullptr);
}

TEST(SceneManager, FailedBackgroundLoadsAreDoneAndFailed) {
  struct Case {
    const char* name;
    const char* log_id;
  };
  const Case cases[] = {{"nowhere", "resource.missing"}, {"broken", "scene.bad"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    ASSERT_TRUE(f.world->scenes().load("first"));
    log().clear();
    SceneLoad op = f.world->scenes().load_async(c.name);
    // A failure shows up after one frame and also counts as done, so code that polls done() has to
    // ask failed() as well.
    f.frame();
    EXPECT_TRUE(op.done());
    EXPECT_TRUE(op.failed());
    EXPECT_TRUE(log().has(c.log_id));
    EXPECT_EQ(f.world->scenes().active(), "first");
    EXPECT_NE(f.world->find("A"), nullptr);
  }
}

}  // namespace
