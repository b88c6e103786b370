// lock_script_kriss_2.h: the shared flags of the burst selector of the
// per-model family (two-round burst, continuous burst). The generic trigger
// reads them and clears them when it starts; the selector script itself,
// with its swipes and its button, is built with the per-model family and
// fills in this class.
#pragma once

namespace gb {

class lock_script_kriss_2 {
 public:
  // Two-round burst selected.
  static inline bool two = false;
  // Continuous burst selected ("auto" in the game's own naming; a C++
  // keyword, hence the underscore).
  static inline bool auto_ = false;
};

}  // namespace gb
