// M4A1_bullets.h: the round counter of the carbine (30 rounds).
#pragma once

#include "weapons/models/model_counter.h"

namespace gb {

class M4A1_bullets : public model_counter {
 public:
  static constexpr const char* kName = "M4A1_bullets";
  static void describe(scene::ScriptClass<M4A1_bullets>& c) { describe_member(c); }
  static const CounterRow kRow;

  // Rounds in the magazine and the chamber.
  static inline int Bullets_M4A1 = 0;
  // The capacity shown beside them.
  static inline int max_bullets = 30;

  M4A1_bullets() : model_counter(kRow) {}
};

}  // namespace gb
