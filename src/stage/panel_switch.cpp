// panel_switch.cpp: showing and hiding objects from a button.
#include "stage/panel_switch.h"

#include "scene/object.h"

namespace gb {

void panel_switch::Switch() {
  for (const scene::Ref& r : deactivate)
    if (scene::GameObject* o = r.get()) o->set_active(false);
  for (const scene::Ref& r : activate)
    if (scene::GameObject* o = r.get()) o->set_active(true);
}

}  // namespace gb
