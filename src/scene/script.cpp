// script.cpp: the script base: routines, delayed messages, enabling.
#include "scene/script.h"

#include "scene/script_class.h"
#include "scene/world.h"

namespace scene {

// Hands routine calls to the world's scheduler with this script as owner, so stopping them all
// reaches just the ones it started. A delayed message is such a routine too and ends with the
// others.
Script::~Script() = default;

RoutineId Script::start_routine(Routine r) { return world().scheduler().start(this, std::move(r)); }

void Script::stop_routine(RoutineId id) { world().scheduler().stop(id); }

void Script::stop_all_routines() { world().scheduler().stop_owned_by(this); }

bool Script::routine_running(RoutineId id) const { return world().scheduler().running(id); }

namespace {
// The name is taken by value because the coroutine outlives the call to invoke; a reference could
// dangle after the wait.
Routine invoke_later(Script* self, std::string method, float seconds) {
  co_await wait_seconds(seconds);
  self->world().send_message(&self->object(), method, {}, true);
}
}  // namespace

void Script::invoke(const std::string& method, float seconds) { start_routine(invoke_later(this, method, seconds)); }

const std::string& Script::class_name() const {
  static const std::string unnamed = "(script)";
  return class_ ? class_->name() : unnamed;
}

void Script::set_enabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  // The flag is stored even while the object is inactive, but the world is told only for an active
  // one.
  if (!object().active_in_hierarchy()) return;
  if (on)
    world().activate_script(this);
  else
    world().deactivate_script(this);
}

}  // namespace scene
