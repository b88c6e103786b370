// animation_test.cpp: the animation player as the weapon scripts use it. One
// clip serves both directions: "back" plays it from normalized time 0 at a
// positive speed, "forward" from normalized time 1 at a negative speed, both
// blended in with cross_fade; either way the clip ends on its end pose, stops
// and is rewound, and its events fire once each as they are passed.
#include <cmath>
#include <memory>

#include "scene/animation.h"
#include "scene_test_support.h"

namespace {

using scene::AnimationClip;
using scene::AnimationPlayer;
using scene::GameObject;
using scene_test::note;
using scene_test::trace;
using Trace = std::vector<std::string>;

// "rel_panel": 0.5 s, plays once, moves the object's x from 0 to 1; events
// "at_start", "at_middle" and "at_end" at 0, 0.25 and 0.5 s.
std::shared_ptr<AnimationClip> slide_clip(scene::WrapMode wrap = scene::WrapMode::once) {
  auto c = std::make_shared<AnimationClip>();
  c->name = "rel_panel";
  c->length = 0.5f;
  c->wrap = wrap;
  scene::Track t;
  t.property = scene::AnimProperty::pos_x;
  t.keys = {{0, 0}, {0.5f, 1}};
  c->tracks.push_back(t);
  c->events = {{0, "at_start", {}}, {0.25f, "at_middle", {}}, {0.5f, "at_end", {}}};
  return c;
}

// "idle": holds x at 0.3, looping.
std::shared_ptr<AnimationClip> idle_clip() {
  auto c = std::make_shared<AnimationClip>();
  c->name = "idle";
  c->length = 1;
  c->wrap = scene::WrapMode::loop;
  scene::Track t;
  t.property = scene::AnimProperty::pos_x;
  t.keys = {{0, 0.3f}, {1, 0.3f}};
  c->tracks.push_back(t);
  return c;
}

class EventProbe : public scene::Script {
 public:
  static constexpr const char* kName = "event_probe";
  static void describe(scene::ScriptClass<EventProbe>& c) {
    c.message("at_start", &EventProbe::at_start);
    c.message("at_middle", &EventProbe::at_middle);
    c.message("at_end", &EventProbe::at_end);
  }
  void at_start() { note("at_start"); }
  void at_middle() { note("at_middle"); }
  void at_end() { note("at_end"); }
};

// Plays "rel_panel" before frame `frame` (0: before the first frame): sets its
// normalized time and speed, then cross-fades it in over `fade` seconds (0: play).
struct Command {
  int frame;
  float normalized, speed, fade;
};

class Animation : public scene_test::WorldTest {
 protected:
  Animation() : slide(world.create("Slide")), player(slide.add<AnimationPlayer>()) {
    player.add_clip(slide_clip());
    player.add_clip(idle_clip());
    world.add_script<EventProbe>(slide);
  }
  // Runs the commands, then frames until the clip has stopped (at most 5 s).
  void run(const std::vector<Command>& commands) {
    for (int f = 0; f < 300; ++f) {
      for (const Command& c : commands)
        if (c.frame == f) {
          scene::AnimState* s = player.state("rel_panel");
          s->set_normalized_time(c.normalized);
          s->speed = c.speed;
          if (c.fade > 0)
            player.cross_fade("rel_panel", c.fade);
          else
            player.play("rel_panel");
        }
      bool pending = false;
      for (const Command& c : commands) pending |= c.frame > f;
      if (!pending && !player.is_playing("rel_panel")) return;
      frames(1);
    }
    ADD_FAILURE() << "the clip did not stop";
  }
  float x() const { return slide.local_position().x; }

  GameObject& slide;
  AnimationPlayer& player;
};

TEST_F(Animation, BackAndForwardCrossFadesEndOnTheClipsEndPoses) {
  struct Case {
    const char* what;
    float start_x;
    bool idle_playing;  // another clip is playing and fades out
    std::vector<Command> commands;
    float end_x;
  };
  const Case cases[] = {
      {"back, fade shorter than the clip", 0, false, {{0, 0, 1, 0.1f}}, 1},
      {"forward, fade shorter than the clip", 1, false, {{0, 1, -1, 0.1f}}, 0},
      {"back at speed 3.3 with the default fade", 0, false, {{0, 0, 3.3f, 0.3f}}, 1},
      {"forward at speed -2.5 with the default fade", 1, false, {{0, 1, -2.5f, 0.3f}}, 0},
      {"back, then forward 0.028 s later", 0, false, {{0, 0, 3.3f, 0.3f}, {2, 1, -2.5f, 0.3f}}, 0},
      {"back, then forward once it has ended", 0, false, {{0, 0, 3.3f, 0.3f}, {20, 1, -2.5f, 0.3f}}, 0},
      {"forward, then back once it has ended", 1, false, {{0, 1, -2.5f, 0.3f}, {20, 0, 3.3f, 0.3f}}, 1},
      {"back while another clip fades out", 0.3f, true, {{0, 0, 1, 0.1f}}, 1},
      {"forward while another clip fades out", 0.3f, true, {{0, 1, -1, 0.1f}}, 0},
      {"back with play", 0, false, {{0, 0, 1, 0}}, 1},
      {"forward with play", 1, false, {{0, 1, -1, 0}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player.stop();
    if (c.idle_playing) {
      player.play("idle");
      frames(1);
    }
    slide.set_local_position({c.start_x, 0, 0});
    run(c.commands);
    EXPECT_NEAR(x(), c.end_x, 1e-5f);
    // Stopped and rewound; the end pose stays.
    EXPECT_FALSE(player.is_playing("rel_panel"));
    EXPECT_FALSE(player.is_playing());
    EXPECT_EQ(player.state("rel_panel")->time, 0.0f);
    frames(10);
    EXPECT_NEAR(x(), c.end_x, 1e-5f);
  }
}

// Mid-way through a cross-faded "back" the pose follows the clip, not a blend
// with where the object stood before.
TEST_F(Animation, ACrossFadeFromRestFollowsTheClip) {
  player.state("rel_panel")->set_normalized_time(0);
  player.state("rel_panel")->speed = 1;
  player.cross_fade("rel_panel", 0.3f);
  frames(15);  // 0.25 s: half way, weight still below 1
  EXPECT_NEAR(x(), 0.5f, 1e-4f);
}

TEST_F(Animation, EventsFireOnceWhenPassedInEitherDirection) {
  struct Case {
    const char* what;
    std::vector<Command> commands;
    Trace fired;
  };
  const Trace back = {"at_start", "at_middle", "at_end"};
  const Trace forward = {"at_end", "at_middle", "at_start"};
  const Case cases[] = {
      {"back with play", {{0, 0, 1, 0}}, back},
      {"forward with play", {{0, 1, -1, 0}}, forward},
      {"back with cross_fade", {{0, 0, 3.3f, 0.3f}}, back},
      {"forward with cross_fade", {{0, 1, -2.5f, 0.3f}}, forward},
      {"back at a speed that passes two events in one frame", {{0, 0, 20, 0}}, back},
      {"back twice", {{0, 0, 1, 0}, {40, 0, 1, 0}}, {"at_start", "at_middle", "at_end", "at_start", "at_middle", "at_end"}},
      {"back, then forward", {{0, 0, 1, 0}, {40, 1, -1, 0}},
       {"at_start", "at_middle", "at_end", "at_end", "at_middle", "at_start"}},
      {"back, then forward half way", {{0, 0, 1, 0}, {20, 1, -1, 0}},
       {"at_start", "at_middle", "at_end", "at_middle", "at_start"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player.stop();
    trace().clear();
    run(c.commands);
    frames(5);
    EXPECT_EQ(trace(), c.fired);
  }
}

TEST_F(Animation, ALoopingClipFiresItsEventsOncePerPass) {
  slide.get<AnimationPlayer>()->add_clip(slide_clip(scene::WrapMode::loop));
  player.play("rel_panel");
  frames(70);  // 1.17 s: two wraps
  EXPECT_EQ(trace(), (Trace{"at_start", "at_middle", "at_end", "at_start", "at_middle", "at_end", "at_start"}));
  EXPECT_TRUE(player.is_playing("rel_panel"));
}

}  // namespace
