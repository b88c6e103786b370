// _toolScript.cpp: handing a weapon's parts to the action buttons.
#include "stage/_toolScript.h"

#include "scene/object.h"
#include "scene/world.h"
#include "stage/_toolScript_ButtonsReflection.h"

namespace gb {

void _toolScript::on_start() { panel_gun_menu = world().find(kPanelName); }

std::string _toolScript::button_name(int n) { return kButtonPrefix + std::to_string(n); }

void _toolScript::bind_all() {
  FIRE(1);
  RELOAD(1);
  LOCK(1);
  CLIP(1);
  AttGrenade(1);
  Silencer(1);
  GunStock(1);
  FrontHandle(1);
  RammingRod(1);
}

void _toolScript::bind(int button, const scene::Ref& target) {
  // A binding can come before on_start has found the panel, so it is looked up here as well.
  if (!panel_gun_menu) panel_gun_menu = world().find(kPanelName);
  scene::GameObject* panel = panel_gun_menu.get();
  if (!panel) return;
  scene::GameObject* b = panel->find(button_name(button));
  auto* reflection = b ? b->get<_toolScript_ButtonsReflection>() : nullptr;
  if (!reflection) return;
  // Buttons count from 1, entries from 0: button 5 reads runtimeCopies[4]. A list too short for
  // that gives an empty name, which selects the target field.
  const std::size_t i = static_cast<std::size_t>(button - 1);
  const std::string copy = i < runtimeCopies.size() ? runtimeCopies[i] : std::string();
  // An empty target is handed over too, so the button lets go of the part it had before.
  reflection->bind(target, copy);
}

}  // namespace gb
