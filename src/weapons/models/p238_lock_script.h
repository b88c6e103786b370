// p238_lock_script.h: the safety of the compact single-action .380 pistol, moved on the press.
#pragma once

#include "weapons/models/model_selector.h"

namespace gb {

class p238_lock_script : public model_selector {
 public:
  static constexpr const char* kName = "p238_lock_script";
  static void describe(scene::ScriptClass<p238_lock_script>& c) { describe_member(c); }
  static const SelectorRow kRow;

  // Safe.
  static inline bool p238_locked = true;
  // Fire.
  static inline bool p238_fire = false;

  p238_lock_script() : model_selector(kRow) {}
};

}  // namespace gb
