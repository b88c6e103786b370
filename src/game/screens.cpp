// screens.cpp: the runner's view of the carousel and the gun stage.
#include "game/screens.h"

#include <algorithm>

#include "menus/Panel_Main_Menu2.h"
#include "menus/extra_models.h"
#include "scene/object.h"
#include "scene/world.h"
#include "shell/save_load_GlobalSettings.h"
#include "shell/stored_settings.h"
#include "stage/_toolScript.h"
#include "stage/_toolScript_ButtonsReflection.h"

namespace gb::screens {

// Reads the menu's static state and the live objects so that a driver can choose its next step.
// The carousel gives a menu position and the weapon shown there, which are different numbers;
// position_of() goes from weapon to position. The model queries share entries(), so names and
// paths come from the same filtered list. Whatever is absent gives an empty result, -1 or false.
Carousel carousel(scene::World& w) {
  Carousel c;
  Panel_Main_Menu2* menu = Panel_Main_Menu2::find(w);
  c.showing = menu && menu->object().active_in_hierarchy();
  c.position = Panel_Main_Menu2::pozicija;
  c.weapon = Panel_Main_Menu2::pozicija_vr;
  // The same floor of 10 that the menu's step() applies, but without writing it back to the
  // setting.
  c.last = std::max(save_load_GlobalSettings::br_dostupnih_oruzja, 10);
  if (menu)
    if (scene::GameObject* more = menu->MoreWeap.get()) c.more_page = more->active_self();
  c.locked = Panel_Main_Menu2::locked(w, c.position);
  return c;
}

int position_of(int weapon) {
  const auto& order = save_load_GlobalSettings::vr_Oruzja;
  // With an order of 4, 7, 2, weapon 7 gives position 1; a repeated weapon gives its first
  // position.
  for (std::size_t p = 0; p < order.size(); ++p)
    if (order[p] == weapon) return static_cast<int>(p);
  return -1;
}

namespace {
// The page's entries: the active children of its list (the hidden entry
// they are copied from is not one of them).
std::vector<scene::GameObject*> entries(scene::World& w) {
  std::vector<scene::GameObject*> out;
  gb::extra_models* page = w.find_script<gb::extra_models>();
  scene::GameObject* list = page ? page->List.get() : nullptr;
  if (!list) return out;
  for (scene::GameObject* c : list->children())
    if (c->active_self() && c != page->Entry.get()) out.push_back(c);
  return out;
}
}  // namespace

std::vector<std::string> model_names(scene::World& w) {
  std::vector<std::string> names;
  for (scene::GameObject* e : entries(w)) names.push_back(e->name());
  return names;
}

std::string model_entry(scene::World& w, const std::string& name) {
  for (scene::GameObject* e : entries(w))
    if (e->name() == name) return e->path();
  return {};
}

bool stage_ready(scene::World& w) {
  scene::GameObject* button = w.find(_toolScript::button_name(1));
  if (!button) return false;
  // Null when the button lacks the script; a script without a target means nothing is bound yet.
  auto* reflection = button->get<_toolScript_ButtonsReflection>();
  return reflection && reflection->target() != nullptr;
}

}  // namespace gb::screens
