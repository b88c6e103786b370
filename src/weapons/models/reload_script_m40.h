// reload_script_m40.h: the cocking knob "rel_button" and bolt "rel_panel"
// of the M40 submachine gun.
#pragma once

#include "weapons/models/model_handle.h"

namespace gb {

class reload_script_m40 : public model_handle {
 public:
  static constexpr const char* kName = "reload_script_m40";
  static void describe(scene::ScriptClass<reload_script_m40>& c) { describe_member(c); }
  static const HandleRow kRow;

  // The handle is back.
  static inline bool reloaded = false;
  // A round is chambered: the trigger may fire.
  static inline bool OnceReloaded = false;

  reload_script_m40() : model_handle(kRow) {}
};

}  // namespace gb
