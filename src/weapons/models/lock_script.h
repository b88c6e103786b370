// lock_script.h: the four-position fire selector of the generic-name rifle
// and the G36C on "lock": safe, semi, auto, and back through semi
// ("round").
#pragma once

#include "weapons/models/model_selector.h"

namespace gb {

class lock_script : public model_selector {
 public:
  static constexpr const char* kName = "lock_script";
  static void describe(scene::ScriptClass<lock_script>& c) { describe_member(c); }
  static const SelectorRow kRow;

  // Safe.
  static inline bool lock_locked = true;
  // Single shots.
  static inline bool lock_semi = false;
  // Automatic.
  static inline bool lock_auto = false;
  // The way back through semi: single shots.
  static inline bool lock_round = false;

  lock_script() : model_selector(kRow) {}
};

}  // namespace gb
