// lock_script_kriss.h: the two-position safety on "lock" of the Kriss; the
// burst selector decides how it fires.
#pragma once

#include "weapons/models/model_selector.h"

namespace gb {

class lock_script_kriss : public model_selector {
 public:
  static constexpr const char* kName = "lock_script_kriss";
  static void describe(scene::ScriptClass<lock_script_kriss>& c) { describe_member(c); }
  static const SelectorRow kRow;

  // Safe.
  static inline bool lock_locked = true;
  // Fire.
  static inline bool lock_auto = false;

  lock_script_kriss() : model_selector(kRow) {}
};

}  // namespace gb
