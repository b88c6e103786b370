// main_panel_gun_menu.h: the action-button panel "panel_gun_menu". It fades
// the nine buttons "btn_gun_meny_1".."9" to 0.2 opacity once they have not
// been used for about four seconds, and stays faded until the next button
// event reaches SET_cekaj_smanji_alpha (bound in the scene to each button's
// press and release), which shows them fully again and restarts the count.
#pragma once

#include "scene/routine.h"
#include "scene/script_class.h"

namespace gb {

class main_panel_gun_menu : public scene::Script {
 public:
  static constexpr const char* kName = "main_panel_gun_menu";
  static void describe(scene::ScriptClass<main_panel_gun_menu>& c) {
    c.message("SET_cekaj_smanji_alpha", &main_panel_gun_menu::SET_cekaj_smanji_alpha);
  }

  static constexpr int kIdleSeconds = 5;
  static constexpr float kFadedAlpha = 0.2f;

  // Idle countdown in seconds: the column fades in the tick that finds 1.
  int cekaj_smanji_alpha = kIdleSeconds;

  // The countdown runs while the panel is shown; each showing starts with
  // the column at full opacity.
  void on_enable() override;

  // Full opacity and a fresh countdown. `btn` is not used.
  void SET_cekaj_smanji_alpha(int btn);

  // Opacity of the nine button images (colour kept).
  void set_alpha(float a);

 private:
  scene::Routine Smanji();
};

}  // namespace gb
