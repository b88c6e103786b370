// xm8_lock.h: the four-position selector of the modular rifle: safe,
// single shots, automatic, and back through single shots.
#pragma once

#include "weapons/models/model_selector.h"

namespace gb {

class xm8_lock : public model_selector {
 public:
  static constexpr const char* kName = "xm8_lock";
  static void describe(scene::ScriptClass<xm8_lock>& c) { describe_member(c); }
  static const SelectorRow kRow;

  // Safe.
  static inline bool xm8_locked = true;
  // Single shots.
  static inline bool xm8_semi = false;
  // Automatic.
  static inline bool xm8_auto = false;
  // Single shots, on the lever's way back to safe.
  static inline bool xm8_round = false;

  xm8_lock() : model_selector(kRow) {}
};

}  // namespace gb
