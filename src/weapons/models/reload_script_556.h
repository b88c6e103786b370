// reload_script_556.h: the charging handle "rel_button" of the 556 rifle;
// each shot pulls it back fast.
#pragma once

#include "weapons/models/model_handle.h"

namespace gb {

class reload_script_556 : public model_handle {
 public:
  static constexpr const char* kName = "reload_script_556";
  static void describe(scene::ScriptClass<reload_script_556>& c) { describe_member(c); }
  static const HandleRow kRow;

  // The handle is back.
  static inline bool reloaded = false;
  // A round is chambered: the trigger may fire.
  static inline bool OnceReloaded = false;

  reload_script_556() : model_handle(kRow) {}
};

}  // namespace gb
