// PanelUp.cpp: the ejection-port cover.
#include "stage/PanelUp.h"

#include "scene/object.h"
#include "scene/sprite_renderer.h"
#include "scene/world.h"

namespace gb {

namespace {
void show(scene::World& w, const char* name, bool shown) {
  // Only the renderer is switched, not the object, so hiding a picture leaves the object's audio
  // source alone.
  if (scene::GameObject* o = w.find(name))
    if (auto* sr = o->get<scene::SpriteRenderer>()) sr->set_enabled(shown);
}
}  // namespace

void PanelUp::set_open(scene::World& w, bool open) {
  show(w, kOpenName, open);
  show(w, kClosedName, !open);
  panelOpen = open;
}

void PanelUp::on_start() {
  aud = nullptr;
  if (scene::GameObject* down = world().find(kOpenName)) aud = down->get<scene::AudioSource>();
  if (aud) aud->set_pitch(kPitch);
  // panelOpen is static and outlives the object, so a cover left open before starts closed here,
  // and the first press opens it.
  set_open(world(), false);
}

void PanelUp::on_press() {
  set_open(world(), !panelOpen);
  if (aud) aud->play_one_shot(on);
}

}  // namespace gb
