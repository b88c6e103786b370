// help.cpp: the self-removing help object.
#include "menus/help.h"

#include "scene/object.h"
#include "scene/world.h"

namespace gb {

void help::on_start() { start_routine(remove_later()); }

scene::Routine help::remove_later() {
  co_await scene::wait_seconds(singleShot ? kSingleShotSeconds : kSeconds);
  world().destroy(&object());
}

}  // namespace gb
