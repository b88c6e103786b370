// st_lock.h: the four-position selector of the machine pistol: safe,
// single shots, automatic, and back through single shots; its clips play on
// the slide, which carries the lever.
#pragma once

#include "weapons/models/model_selector.h"

namespace gb {

class st_lock : public model_selector {
 public:
  static constexpr const char* kName = "st_lock";
  static void describe(scene::ScriptClass<st_lock>& c) { describe_member(c); }
  static const SelectorRow kRow;

  // Safe.
  static inline bool st_locked = true;
  // Single shots.
  static inline bool st_semi = false;
  // Automatic.
  static inline bool st_auto = false;
  // Single shots, on the lever's way back to safe.
  static inline bool st_round = false;

  st_lock() : model_selector(kRow) {}
};

}  // namespace gb
