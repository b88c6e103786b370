// p250_lock_script.h: the safety of the modular 9 mm pistol, moved on the press.
#pragma once

#include "weapons/models/model_selector.h"

namespace gb {

class p250_lock_script : public model_selector {
 public:
  static constexpr const char* kName = "p250_lock_script";
  static void describe(scene::ScriptClass<p250_lock_script>& c) { describe_member(c); }
  static const SelectorRow kRow;

  // Safe.
  static inline bool p250_locked = true;
  // Fire.
  static inline bool p250_fire = false;

  p250_lock_script() : model_selector(kRow) {}
};

}  // namespace gb
