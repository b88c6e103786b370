// script.h: the base of every game script. A script is a component with
// handlers the world calls (see world.h for the frame order):
//   on_load     once, when the object first becomes active
//   on_enable   each time it becomes active (and enabled)
//   on_start    once, before its first every-frame handler
//   update      every frame; late_update after the animation step
//   on_disable  each time it stops being active; on_destroy once
//   on_press / on_release / on_drag / on_hover   touches on the object's collider
//   on_trigger_enter / on_trigger_exit           trigger volumes
//   on_pointer_*                                 UI pointer events on the object
//   on_pre_cull / on_pre_render / on_post_render on a camera's object
// A handler that is not overridden counts as "not handled" (the world uses
// that for optional invocations and to skip scripts with no update).
#pragma once

#include <string>

#include "scene/component.h"
#include "scene/math.h"
#include "scene/routine.h"
#include "scene/value.h"

namespace scene {

class Camera;
class Collider2D;
class ScriptClassBase;
class World;

struct PointerEvent {
  Vec2 position;  // screen pixels
  Vec2 delta;
};

class Script : public Component {
 public:
  ~Script() override;

  virtual void on_load() {}
  virtual void on_enable() {}
  virtual void on_start() {}
  virtual void update() { wants_update_ = false; }
  virtual void late_update() { wants_late_update_ = false; }
  virtual void on_disable() {}
  virtual void on_destroy() {}

  virtual void on_press() { unhandled_ = true; }
  virtual void on_release() { unhandled_ = true; }
  virtual void on_drag() { unhandled_ = true; }
  virtual void on_hover() { unhandled_ = true; }
  virtual void on_trigger_enter(Collider2D& other) { unhandled_ = true; }
  virtual void on_trigger_exit(Collider2D& other) { unhandled_ = true; }

  virtual void on_pointer_enter(const PointerEvent&) { unhandled_ = true; }
  virtual void on_pointer_exit(const PointerEvent&) { unhandled_ = true; }
  virtual void on_pointer_down(const PointerEvent&) { unhandled_ = true; }
  virtual void on_pointer_up(const PointerEvent&) { unhandled_ = true; }
  virtual void on_pointer_click(const PointerEvent&) { unhandled_ = true; }
  virtual void on_pointer_drag(const PointerEvent&) { unhandled_ = true; }

  virtual void on_pre_cull(Camera&) {}
  virtual void on_pre_render(Camera&) {}
  virtual void on_post_render(Camera&) {}

  // Routines belong to this script: they stop when its object is deactivated
  // or destroyed.
  RoutineId start_routine(Routine r);
  void stop_routine(RoutineId id);
  void stop_all_routines();
  bool routine_running(RoutineId id) const;

  // Calls the message `method` of this object's scripts after `seconds` of
  // game time (as a routine of this script).
  void invoke(const std::string& method, float seconds);

  // Registered name of the script class ("main_init", ...).
  const std::string& class_name() const;
  const ScriptClassBase* script_class() const { return class_; }
  bool started() const { return started_; }
  void set_enabled(bool on) override;

 private:
  friend class World;
  friend class Scheduler;
  friend class ScriptClassBase;
  const ScriptClassBase* class_ = nullptr;
  bool started_ = false;
  bool load_called_ = false;    // on_load ran (once, when the object was first active with this script)
  bool enable_called_ = false;  // on_enable ran and on_disable has not
  bool wants_update_ = true;
  bool wants_late_update_ = true;
  bool unhandled_ = false;
  bool queued_for_start_ = false;
  int update_slot_ = -1;  // index in the world's update list
  int late_slot_ = -1;
  int routine_count_ = 0;  // live routines owned by this script
};

}  // namespace scene
