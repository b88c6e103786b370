// settings_probe.cpp: fires the shot effects, opens and closes a panel,
// reports the settings message.
#include "shell/settings_probe.h"

#include <string>

#include "scene/object.h"
#include "scene/world.h"
#include "shell/_initScript_globalVar.h"

namespace gb {

void settings_probe::Fire() {
  // Like every caller of the shot effects, ignore whatever they raise.
  try {
    _initScript_globalVar::a_PucajnEfekti();
  } catch (...) {
  }
  world().emit("probe", &object(), {{"shots", std::to_string(_initScript_globalVar::ukupno_metaka), true}});
}

void settings_probe::OpenPanel() {
  if (scene::GameObject* p = panel.get()) p->set_active(true);
}

void settings_probe::ClosePanel() {
  if (scene::GameObject* p = panel.get()) p->set_active(false);
}

void settings_probe::init_obj_after_settings() {
  world().emit("probe", &object(), {{"message", "init_obj_after_settings"}});
}

}  // namespace gb
