// menu_screen_link.cpp: the stage's calls into the menu screen, by name.
#include "stage/menu_screen_link.h"

#include <functional>

#include "scene/log.h"
#include "scene/object.h"
#include "scene/script.h"
#include "scene/world.h"
#include "shell/start_init.h"

namespace gb::menu_screen {

namespace {

// The first script of the named class anywhere in the world, shown or not.
scene::Script* find_script(scene::World& w, const char* cls) {
  std::function<scene::Script*(scene::GameObject&)> walk = [&](scene::GameObject& o) -> scene::Script* {
    for (scene::Script* s : o.scripts())
      if (s->class_name() == cls) return s;
    for (scene::GameObject* c : o.children())
      if (scene::Script* s = walk(*c)) return s;
    return nullptr;
  };
  for (scene::GameObject* root : w.roots())
    if (!root->destroyed())
      if (scene::Script* s = walk(*root)) return s;
  return nullptr;
}

// Calls a message on the script directly (its object may be hidden).
void call(scene::World& w, const char* cls, const char* method) {
  scene::Script* s = find_script(w, cls);
  if (!s || !s->script_class()) return;
  if (!s->script_class()->has_message(method)) {
    scene::log().warning("menu_screen.no_message", std::string(cls) + " has no message \"" + method + "\"");
    return;
  }
  w.guarded(s, method, [&] { s->script_class()->call(*s, method, {}); });
}

}  // namespace

void stage_entered() { start_init::menuScene = false; }

void check_video_available(scene::World& w) { call(w, kCarouselClass, "CheckIfVideoAvailable"); }

void show_carousel_page(scene::World& w) {
  scene::GameObject* page = nullptr;
  if (start_init* menu = start_init::Instance.get()) page = menu->PanelMenu2.get();
  if (!page) page = w.find_any(kCarouselPage);
  if (!page) return;
  page->set_active(true);
  call(w, kCarouselClass, "sakri_Menu1");
}

}  // namespace gb::menu_screen
