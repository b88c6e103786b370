// p226_lock_script.h: the safety of the service 9 mm pistol, moved on the press.
#pragma once

#include "weapons/models/model_selector.h"

namespace gb {

class p226_lock_script : public model_selector {
 public:
  static constexpr const char* kName = "p226_lock_script";
  static void describe(scene::ScriptClass<p226_lock_script>& c) { describe_member(c); }
  static const SelectorRow kRow;

  // Safe.
  static inline bool p226_locked = true;
  // Fire.
  static inline bool p226_fire = false;

  p226_lock_script() : model_selector(kRow) {}
};

}  // namespace gb
