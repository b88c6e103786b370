// time_scale_test.cpp: the game speed. Game-time waits, delayed messages and
// animation clips follow the time scale (slow motion slows every routine);
// real-time waits do not.
#include <functional>
#include <memory>

#include "scene/animation.h"
#include "scene/animator.h"
#include "scene_test_support.h"

namespace {

using scene::GameObject;
using scene_test::note;
using scene_test::trace;

class Timed : public scene::Script {
 public:
  static constexpr const char* kName = "timed";
  static void describe(scene::ScriptClass<Timed>& c) { c.message("Done", &Timed::Done); }
  void Done() { note("done@" + std::to_string(world().time().frame)); }
  scene::Routine wait_for(scene::detail::Wait w) {
    co_await w;
    Done();
  }
};

// The frame in which "done" was noted, 0 when never.
long done_frame() {
  for (const std::string& t : trace())
    if (t.rfind("done@", 0) == 0) return std::stol(t.substr(5));
  return 0;
}

class TimeScale : public scene_test::WorldTest {};

// One second of waiting at 60 frames a second and the given time scale.
TEST_F(TimeScale, GameTimeWaitsFollowTheScaleAndRealTimeWaitsDoNot) {
  struct Case {
    const char* what;
    float scale;
    std::function<void(Timed&)> start;
    long frame;  // 0: not within 300 frames
  };
  auto game_wait = [](Timed& t) { t.start_routine(t.wait_for(scene::wait_seconds(1))); };
  auto real_wait = [](Timed& t) { t.start_routine(t.wait_for(scene::wait_real_seconds(1))); };
  auto delayed_message = [](Timed& t) { t.invoke("Done", 1); };
  const Case cases[] = {
      {"game wait at 1", 1, game_wait, 60},
      {"game wait at 0.5", 0.5f, game_wait, 120},
      {"game wait at 2", 2, game_wait, 30},
      {"game wait at 0 (paused)", 0, game_wait, 0},
      {"real wait at 1", 1, real_wait, 60},
      {"real wait at 0.5", 0.5f, real_wait, 60},
      {"real wait at 0 (paused)", 0, real_wait, 60},
      {"delayed message at 0.5", 0.5f, delayed_message, 120},
      {"delayed message at 2", 2, delayed_message, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    trace().clear();
    scene::ScriptRegistry reg;
    scene::World w({&reg});
    Timed& t = w.add_script<Timed>(w.create("Timer"));
    w.set_time_scale(c.scale);
    c.start(t);
    for (int i = 0; i < 300; ++i) w.frame(scene_test::kDt);
    EXPECT_EQ(done_frame(), c.frame);
  }
}

TEST_F(TimeScale, ChangingTheScaleDuringAWaitChangesTheRestOfIt) {
  Timed& t = world.add_script<Timed>(world.create("Timer"));
  t.start_routine(t.wait_for(scene::wait_seconds(1)));
  frames(30);  // 0.5 s at full speed
  world.set_time_scale(0.5f);
  frames(100);  // the other 0.5 s of game time takes 60 frames
  EXPECT_EQ(done_frame(), 90);
}

// A clip moving x from 0 to 1 over 1 s, sampled after 30 frames (0.5 s of
// real time) by an animation player and by an animator.
TEST_F(TimeScale, ClipsFollowTheScale) {
  auto clip = std::make_shared<scene::AnimationClip>();
  clip->name = "move";
  clip->length = 1;
  scene::Track track;
  track.property = scene::AnimProperty::pos_x;
  track.keys = {{0, 0}, {1, 1}};
  clip->tracks.push_back(track);

  struct Case {
    const char* what;
    float scale;
    bool animator;
    float x;
  };
  const Case cases[] = {
      {"player at 1", 1, false, 0.5f},     {"player at 0.5", 0.5f, false, 0.25f},
      {"player at 1.5", 1.5f, false, 0.75f}, {"player at 0", 0, false, 0},
      {"animator at 1", 1, true, 0.5f},    {"animator at 0.5", 0.5f, true, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene::ScriptRegistry reg;
    scene::World w({&reg});
    GameObject& o = w.create("Mover");
    if (c.animator) {
      auto& a = o.add<scene::Animator>();
      a.add_state({"move", clip, 1, false});
    } else {
      auto& p = o.add<scene::AnimationPlayer>();
      p.add_clip(clip);
      p.play("move");
    }
    w.set_time_scale(c.scale);
    for (int i = 0; i < 30; ++i) w.frame(scene_test::kDt);
    EXPECT_NEAR(o.local_position().x, c.x, 1e-4f);
  }
}

}  // namespace
