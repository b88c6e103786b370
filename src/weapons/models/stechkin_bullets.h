// stechkin_bullets.h: the round counter of the machine pistol (20 rounds).
#pragma once

#include "weapons/models/model_counter.h"

namespace gb {

class stechkin_bullets : public model_counter {
 public:
  static constexpr const char* kName = "stechkin_bullets";
  static void describe(scene::ScriptClass<stechkin_bullets>& c) { describe_member(c); }
  static const CounterRow kRow;

  // Rounds in the magazine and the chamber.
  static inline int Bullets_ST = 0;
  // The capacity shown beside them.
  static inline int max_bullets = 20;

  stechkin_bullets() : model_counter(kRow) {}
};

}  // namespace gb
