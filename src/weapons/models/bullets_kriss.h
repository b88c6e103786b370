// bullets_kriss.h: the round counter of the Kriss (15 rounds).
#pragma once

#include "weapons/models/model_counter.h"

namespace gb {

class bullets_kriss : public model_counter {
 public:
  static constexpr const char* kName = "bullets_kriss";
  static void describe(scene::ScriptClass<bullets_kriss>& c) { describe_member(c); }
  static const CounterRow kRow;

  // Rounds in the magazine and the chamber.
  static inline int Bullets = 0;
  // The capacity shown beside them.
  static inline int max_bullets = 15;

  bullets_kriss() : model_counter(kRow) {}
};

}  // namespace gb
