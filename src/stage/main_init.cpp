// main_init.cpp: the gun stage controller's camera-flash check.
#include "stage/main_init.h"

#include "scene/object.h"
#include "shell/start_init.h"

namespace gb {

void main_init::provereZaFlash() {
  start_init::FlashTurnedOn = start_init::stored_flash();
  start_init::apply_flash_setting();
  if (scene::GameObject* panel = PanelSettings.get()) {
    panel->set_active(true);
    panel->set_active(false);
  }
}

}  // namespace gb
