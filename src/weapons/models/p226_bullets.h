// p226_bullets.h: the round counter of the service 9 mm pistol (12 rounds).
#pragma once

#include "weapons/models/model_counter.h"

namespace gb {

class p226_bullets : public model_counter {
 public:
  static constexpr const char* kName = "p226_bullets";
  static void describe(scene::ScriptClass<p226_bullets>& c) { describe_member(c); }
  static const CounterRow kRow;

  // Rounds in the magazine and the chamber.
  static inline int Bullets_P226 = 0;
  // The capacity shown beside them.
  static inline int max_bullets = 12;

  p226_bullets() : model_counter(kRow) {}
};

}  // namespace gb
