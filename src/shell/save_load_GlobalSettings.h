// save_load_GlobalSettings.h: the settings panel. Opening it (enable) shows
// the stored toggles and speed slider and runs cold_Init; closing it (disable)
// stores them and tells the active screen ("_init_menu", else "_init") with
// the message "init_obj_after_settings". Owns the panel's copy of the
// toggles, the weapon order and the last reachable menu position.
#pragma once

#include <vector>

#include "scene/ref.h"
#include "scene/script_class.h"
#include "scene/ui.h"
#include "shell/pref_keys.h"
#include "shell/stored_settings.h"

namespace gb {

class save_load_GlobalSettings : public scene::Script {
 public:
  static constexpr const char* kName = "save_load_GlobalSettings";
  static void describe(scene::ScriptClass<save_load_GlobalSettings>& c) {
    c.field("checkKontrole", &save_load_GlobalSettings::checkKontrole)
        .field("slider", &save_load_GlobalSettings::slider)
        .statics([] {
          checkKontrole_b.assign(pref::kToggleCount, false);
          vr_Oruzja = settings::identity_weapon_order();
          br_dostupnih_oruzja = 10;
        });
  }

  // The panel's toggles, in toggle index order, and the speed slider.
  std::vector<scene::CRef<scene::Toggle>> checkKontrole;
  scene::CRef<scene::Slider> slider;
  // The two screen controllers, found when the panel opens.
  scene::Ref _init_menu, _init;

  // The panel's copy of the settings toggles: always 20 entries.
  static inline std::vector<bool> checkKontrole_b = std::vector<bool>(pref::kToggleCount, false);
  // Weapon order: entry p is the weapon index shown at menu position p.
  // Until cold_Init has read the stored one, every weapon at its own place.
  static inline std::vector<int> vr_Oruzja = settings::identity_weapon_order();
  // The last reachable menu position: 10 until cold_Init, then 26.
  static inline int br_dostupnih_oruzja = 10;

  void on_enable() override;
  void on_disable() override;

  // First-run and daily bookkeeping of the stored settings (runs on the
  // current world).
  static void cold_Init();

  static constexpr const char* kAfterSettings = "init_obj_after_settings";
};

}  // namespace gb
