// lock_script_kriss_2.h: the burst selector of the Kriss on "lock_2"
// (action button 8): one shot, two-round bursts, continuous bursts, and
// back through two ("round"). Each step clicks at pitch 0.8. The generic
// trigger reads the two burst flags too.
#pragma once

#include "weapons/models/model_selector.h"

namespace gb {

class lock_script_kriss_2 : public model_selector {
 public:
  static constexpr const char* kName = "lock_script_kriss_2";
  static void describe(scene::ScriptClass<lock_script_kriss_2>& c) { describe_member(c); }
  static const SelectorRow kRow;

  // One shot a press.
  static inline bool one = true;
  // Two-round bursts.
  static inline bool two = false;
  // Continuous bursts ("auto" in the game's naming; a C++ keyword, hence the underscore).
  static inline bool auto_ = false;
  // The way back through two: two-round bursts.
  static inline bool round = false;

  lock_script_kriss_2() : model_selector(kRow) {}
};

}  // namespace gb
