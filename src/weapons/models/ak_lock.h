// ak_lock.h: the four-position selector of the AK: safe, automatic, single
// shots, and back through automatic.
#pragma once

#include "weapons/models/model_selector.h"

namespace gb {

class ak_lock : public model_selector {
 public:
  static constexpr const char* kName = "ak_lock";
  static void describe(scene::ScriptClass<ak_lock>& c) { describe_member(c); }
  static const SelectorRow kRow;

  // Safe.
  static inline bool ak_locked = true;
  // Automatic.
  static inline bool ak_auto = false;
  // Single shots.
  static inline bool ak_semi = false;
  // Automatic, on the lever's way back to safe.
  static inline bool ak_round = false;

  ak_lock() : model_selector(kRow) {}
};

}  // namespace gb
