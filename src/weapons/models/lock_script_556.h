// lock_script_556.h: the two-position safety on "lock" of the 556 rifle
// (also read by the M40): safe or automatic fire.
#pragma once

#include "weapons/models/model_selector.h"

namespace gb {

class lock_script_556 : public model_selector {
 public:
  static constexpr const char* kName = "lock_script_556";
  static void describe(scene::ScriptClass<lock_script_556>& c) { describe_member(c); }
  static const SelectorRow kRow;

  // Safe.
  static inline bool lock_locked = true;
  // Fire.
  static inline bool lock_auto = false;

  lock_script_556() : model_selector(kRow) {}
};

}  // namespace gb
