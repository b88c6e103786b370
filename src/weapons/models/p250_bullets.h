// p250_bullets.h: the round counter of the modular 9 mm pistol (15 rounds).
#pragma once

#include "weapons/models/model_counter.h"

namespace gb {

class p250_bullets : public model_counter {
 public:
  static constexpr const char* kName = "p250_bullets";
  static void describe(scene::ScriptClass<p250_bullets>& c) { describe_member(c); }
  static const CounterRow kRow;

  // Rounds in the magazine and the chamber.
  static inline int Bullets = 0;
  // The capacity shown beside them.
  static inline int max_bullets = 15;

  p250_bullets() : model_counter(kRow) {}
};

}  // namespace gb
