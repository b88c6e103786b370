// settings_probe.h: a debug script for scenes without weapons and menus (the
// settings demo and its tests). "Fire" runs the shot effects of one shot the
// way a weapon does; "OpenPanel" and "ClosePanel" show and hide `panel`; its
// answer to "init_obj_after_settings" puts a "probe" event in the event log,
// so a scenario shows which screen the settings panel told. The game's own
// scenes do not use it.
#pragma once

#include "scene/ref.h"
#include "scene/script_class.h"

namespace gb {

class settings_probe : public scene::Script {
 public:
  static constexpr const char* kName = "settings_probe";
  static void describe(scene::ScriptClass<settings_probe>& c) {
    c.field("panel", &settings_probe::panel)
        .message("Fire", &settings_probe::Fire)
        .message("OpenPanel", &settings_probe::OpenPanel)
        .message("ClosePanel", &settings_probe::ClosePanel)
        .message("init_obj_after_settings", &settings_probe::init_obj_after_settings);
  }

  scene::Ref panel;

  void Fire();
  void OpenPanel();
  void ClosePanel();
  void init_obj_after_settings();
};

}  // namespace gb
