// placeholder_part.h: a stand-in weapon part for the placeholder weapon
// templates ("Weapons/Placeholder", "Weapons/Placeholder_nova",
// "Weapons/Placeholder_flint") that the weapon table points at until a
// weapon's own template exists. It answers every touch handler and every
// message the action buttons send, and reports each as a "part" event
// ({"call": "hover"}, {"call": "ReloadBack"}, ...), so a scenario shows which
// dispatch a button took.
#pragma once

#include <string>

#include "scene/script_class.h"

namespace gb {

class placeholder_part : public scene::Script {
 public:
  static constexpr const char* kName = "placeholder_part";
  static void describe(scene::ScriptClass<placeholder_part>& c) {
    c.message("ReloadBack", &placeholder_part::ReloadBack)
        .message("ReloadFwd", &placeholder_part::ReloadFwd)
        .message("LockState", &placeholder_part::LockState)
        .message("SarzerF", &placeholder_part::SarzerF)
        .message("DodajMetak", &placeholder_part::DodajMetak)
        .message("DodajMoon", &placeholder_part::DodajMoon)
        .message("StaviKapislu", &placeholder_part::StaviKapislu)
        .message("DodajBarut", &placeholder_part::DodajBarut)
        .message("PrstGore", &placeholder_part::PrstGore);
  }

  void on_press() override { report("press"); }
  void on_release() override { report("release"); }
  void on_drag() override { report("drag"); }
  void on_hover() override { report("hover"); }

  void ReloadBack() { report("ReloadBack"); }
  void ReloadFwd() { report("ReloadFwd"); }
  void LockState() { report("LockState"); }
  void SarzerF() { report("SarzerF"); }
  void DodajMetak() { report("DodajMetak"); }
  void DodajMoon() { report("DodajMoon"); }
  void StaviKapislu() { report("StaviKapislu"); }
  void DodajBarut() { report("DodajBarut"); }
  void PrstGore() { report("PrstGore"); }

 private:
  void report(const char* call);
};

}  // namespace gb
