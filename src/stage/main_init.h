// main_init.h: the gun stage's controller on "_init". So far it holds the
// gun stage's copy of the settings toggles, its settings panel and the
// camera-flash check run when the stage is shown; the weapon creation and
// settings application are added to this class beside them.
#pragma once

#include <vector>

#include "scene/ref.h"
#include "scene/script_class.h"
#include "shell/pref_keys.h"

namespace gb {

class main_init : public scene::Script {
 public:
  static constexpr const char* kName = "main_init";
  static void describe(scene::ScriptClass<main_init>& c) {
    c.field("PanelSettings", &main_init::PanelSettings)
        .message("provereZaFlash", &main_init::provereZaFlash)
        .statics([] { checkKontrole_b.assign(pref::kToggleCount, false); });
  }

  // The gun stage's settings panel (carries save_load_GlobalSettings).
  scene::Ref PanelSettings;

  // The gun stage's copy of the settings toggles: always 20 entries.
  static inline std::vector<bool> checkKontrole_b = std::vector<bool>(pref::kToggleCount, false);

  // Gun-stage flash check: takes the stored setting with the permission the
  // menu screen remembered (no host call), then opens and closes the stage's
  // settings panel so that its load and save pass runs.
  void provereZaFlash();
};

}  // namespace gb
