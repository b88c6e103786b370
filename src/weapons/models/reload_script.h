// reload_script.h: the charging handle "rel_button" and bolt "rel_panel" of
// the generic-name rifle and the G36C.
#pragma once

#include "weapons/models/model_handle.h"

namespace gb {

class reload_script : public model_handle {
 public:
  static constexpr const char* kName = "reload_script";
  static void describe(scene::ScriptClass<reload_script>& c) { describe_member(c); }
  static const HandleRow kRow;

  // The handle is back.
  static inline bool reloaded = false;
  // A round is chambered: the trigger may fire.
  static inline bool OnceReloaded = false;

  reload_script() : model_handle(kRow) {}
};

}  // namespace gb
