// main_panel_gun_menu.cpp: the idle fading of the action buttons.
#include "stage/main_panel_gun_menu.h"

#include "scene/object.h"
#include "scene/ui.h"
#include "scene/world.h"
#include "stage/_toolScript.h"

namespace gb {

void main_panel_gun_menu::on_enable() {
  // Resets the count before the routine starts, so its first pass finds 5.
  SET_cekaj_smanji_alpha(0);
  start_routine(Smanji());
}

void main_panel_gun_menu::SET_cekaj_smanji_alpha(int btn) {
  cekaj_smanji_alpha = kIdleSeconds;
  set_alpha(1);
}

void main_panel_gun_menu::set_alpha(float a) {
  for (int n = 1; n <= 9; ++n) {
    scene::GameObject* b = object().find(_toolScript::button_name(n));
    if (!b) continue;
    if (auto* image = b->get<scene::UiImage>()) image->color.a = a;
  }
}

scene::Routine main_panel_gun_menu::Smanji() {
  for (;;) {
    // Tested before the decrement: passes at 0, 1, 2 and 3 seconds find 5, 4, 3 and 2, and the one
    // at 4 seconds finds 1 and fades. The count then rests at 0, so the fade is not repeated.
    if (cekaj_smanji_alpha == 1) set_alpha(kFadedAlpha);
    if (cekaj_smanji_alpha > 0) --cekaj_smanji_alpha;
    co_await scene::wait_seconds(1.0f);
  }
}

}  // namespace gb
