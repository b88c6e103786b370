// xm8_reload_script.h: the charging handle of the modular rifle.
#pragma once

#include "weapons/models/model_handle.h"

namespace gb {

class xm8_reload_script : public model_handle {
 public:
  static constexpr const char* kName = "xm8_reload_script";
  static void describe(scene::ScriptClass<xm8_reload_script>& c) { describe_member(c); }
  static const HandleRow kRow;

  // The handle is back.
  static inline bool xm8_reloaded = false;
  // A round is chambered.
  static inline bool xm8_OnceReloaded = false;

  xm8_reload_script() : model_handle(kRow) {}
};

}  // namespace gb
