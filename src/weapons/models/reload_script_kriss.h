// reload_script_kriss.h: the charging handle "rel_button" and bolt
// "rel_panel" of the Kriss; every press and release moves both, and each
// shot pulls the bolt back fast.
#pragma once

#include "weapons/models/model_handle.h"

namespace gb {

class reload_script_kriss : public model_handle {
 public:
  static constexpr const char* kName = "reload_script_kriss";
  static void describe(scene::ScriptClass<reload_script_kriss>& c) { describe_member(c); }
  static const HandleRow kRow;

  // The handle is back.
  static inline bool reloaded = false;
  // A round is chambered: the trigger may fire.
  static inline bool OnceReloaded = false;

  reload_script_kriss() : model_handle(kRow) {}
};

}  // namespace gb
