// reload_script_tomp.h: the cocking knob "rel_button" of the Thompson.
#pragma once

#include "weapons/models/model_handle.h"

namespace gb {

class reload_script_tomp : public model_handle {
 public:
  static constexpr const char* kName = "reload_script_tomp";
  static void describe(scene::ScriptClass<reload_script_tomp>& c) { describe_member(c); }
  static const HandleRow kRow;

  // The handle is back.
  static inline bool reloaded = false;
  // A round is chambered: the trigger may fire.
  static inline bool OnceReloaded = false;

  reload_script_tomp() : model_handle(kRow) {}
};

}  // namespace gb
