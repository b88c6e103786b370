// frame_order_test.cpp: one frame of the world runs its steps in the order
// world.h documents: start, pointer handlers, trigger volumes, update,
// routines, animation events, late update, camera hooks and drawing,
// end-of-frame routines, deferred destroys.
#include <memory>

#include "scene/animation.h"
#include "scene/collider.h"
#include "scene_test_support.h"

namespace {

using scene_test::note;
using scene_test::trace;

class OrderProbe : public scene::Script {
 public:
  static constexpr const char* kName = "order_probe";
  // The string is what the clip's event names, so it must match the one pushed in the test or the
  // handler isn't reached.
  static void describe(scene::ScriptClass<OrderProbe>& c) { c.message("anim_event", &OrderProbe::anim_event); }

  // The routine is started on enabling so that its next_frame wait ends within the single frame
  // tested, after update.
  void on_enable() override { start_routine(steps()); }
  void on_start() override { note("start"); }
  void on_press() override { note("press"); }
  void on_hover() override { note("hover"); }
  void on_trigger_enter(scene::Collider2D&) override { note("trigger enter"); }
  // Asking for the destroy this early is what tests deferral: the later steps must still reach
  // this object, with disable and destroy coming last.
  void update() override {
    note("update");
    world().destroy(&object());
  }
  void late_update() override {
    note("late update");
    // Adds its note only if the lookup by name still gives this very object, so a destroy done too
    // early shows up as a missing entry in the trace.
    if (world().find("Target") == &object()) note("still findable");
  }
  void on_disable() override { note("disable"); }
  void on_destroy() override { note("destroy"); }
  void anim_event() { note("animation event"); }

  // Each wait moves the rest of the routine to a later step of the frame: the first note falls
  // between update and the animation event, the second after drawing.
  scene::Routine steps() {
    co_await scene::next_frame();
    note("routine");
    co_await scene::end_of_frame();
    note("end of frame");
  }
};

class CameraProbe : public scene::Script {
 public:
  static constexpr const char* kName = "camera_probe";
  static void describe(scene::ScriptClass<CameraProbe>&) {}
  void on_pre_cull(scene::Camera&) override { note("pre-cull"); }
  void on_pre_render(scene::Camera&) override { note("pre-render"); }
  void on_post_render(scene::Camera&) override { note("post-render"); }
};

class FrameOrder : public scene_test::WorldTest {};

TEST_F(FrameOrder, OneFrameRunsEveryStepInTheDocumentedOrder) {
  scene::Camera& cam = add_main_camera();
  // The probe sits on the camera's own object, and its hooks are expected on either side of the
  // draw hook's note.
  world.add_script<CameraProbe>(cam.object());
  world.set_draw_hook([](scene::World&) { note("draw"); });

  scene::GameObject& target = world.create("Target");
  target.add<scene::Collider2D>();
  auto clip = std::make_shared<scene::AnimationClip>();
  clip->name = "probe_clip";
  clip->length = 1;
  // The event time has to fall inside the first frame's step, as only one frame is run.
  clip->events.push_back({0.01f, "anim_event", {}});
  auto& player = target.add<scene::AnimationPlayer>();
  player.add_clip(clip);
  ASSERT_TRUE(player.play("probe_clip"));
  world.add_script<OrderProbe>(target);

  scene::GameObject& volume = world.create("Volume");
  volume.set_local_position({0, 0, 1});  // behind the target: the press goes to the target
  // The volume carries no script, so "trigger enter" comes from the target's probe. Their
  // different depths don't stop the two from overlapping.
  volume.add<scene::Collider2D>().is_trigger = true;

  // The touch is queued before the frame runs, and this one touch yields both "press" and "hover",
  // in that order.
  world.input().touch_down(0, screen_at(0, 0));
  frames(1);

  const std::vector<std::string> expected = {
      "start",                                    // 2. start
      "press", "hover",                           // 3. pointer
      "trigger enter",                            //    trigger volumes
      "update",                                   // 4. update
      "routine",                                  // 5. routines
      "animation event",                          // 6. animation
      "late update", "still findable",            // 7. late update
      "pre-cull", "pre-render", "draw", "post-render",  // 8. draw
      "end of frame",                             // 9. end of frame
      "disable", "destroy",                       // 10. destroy
  };
  // Comparing the whole list catches a missing, repeated or extra step as well as a wrong order.
  EXPECT_EQ(trace(), expected);
  EXPECT_EQ(world.find("Target"), nullptr);
}

}  // namespace
