// M4A1_panel_open_closed.cpp: the carbine's dust cover opened and closed.
#include "weapons/models/M4A1_panel_open_closed.h"

#include "weapons/generic/generic_parts.h"

namespace gb {

void M4A1_panel_open_closed::set(scene::World& w, bool opened, const scene::AudioClipPtr& sound) {
  M4A1_panel_opened = opened;
  scene::GameObject* closed = w.find(kClosedName);
  generic::show_sprite(closed, !opened);
  generic::show_sprite(w.find(kOpenName), opened);
  generic::one_shot(closed ? closed->get<scene::AudioSource>() : nullptr, sound);
}

}  // namespace gb
