// reload_script_m60.h: the charging handle "rel_button" and bolt
// "rel_panel" of the M60; a pull on an empty chamber cocks the gun only
// when the handle is let go.
#pragma once

#include "weapons/models/model_handle.h"

namespace gb {

class reload_script_m60 : public model_handle {
 public:
  static constexpr const char* kName = "reload_script_m60";
  static void describe(scene::ScriptClass<reload_script_m60>& c) { describe_member(c); }
  static const HandleRow kRow;

  // The handle is back.
  static inline bool reloaded = false;
  // A round is chambered: the trigger may fire.
  static inline bool OnceReloaded = false;

  reload_script_m60() : model_handle(kRow) {}
};

}  // namespace gb
