// Unisti.cpp: the self-removing effect object.
#include "stage/Unisti.h"

#include "scene/object.h"
#include "scene/world.h"

namespace gb {

void Unisti::on_start() { start_routine(destroy_later()); }

scene::Routine Unisti::destroy_later() {
  co_await scene::wait_seconds(kLifetime);
  world().destroy(&object());
}

}  // namespace gb
