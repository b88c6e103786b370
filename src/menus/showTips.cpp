// showTips.cpp: the tips toggle.
#include "menus/showTips.h"

#include "scene/object.h"
#include "scene/ui.h"
#include "scene/world.h"

namespace gb {

void showTips::on_start() {
  tipsOn = false;
  start_routine(sync_toggle());
}

scene::Routine showTips::sync_toggle() {
  co_await scene::wait_seconds(1.0f);
  // Set without the toggle's bindings: they would flip tipsOn back.
  if (scene::GameObject* o = world().find(kToggleName))
    if (scene::Toggle* t = o->get<scene::Toggle>()) t->set_on(tipsOn, false);
}

void showTips::tipsOffOn() { tipsOn = !tipsOn; }

}  // namespace gb
