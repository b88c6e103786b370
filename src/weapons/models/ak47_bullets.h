// ak47_bullets.h: the round counter of the AK (30 rounds).
#pragma once

#include "weapons/models/model_counter.h"

namespace gb {

class ak47_bullets : public model_counter {
 public:
  static constexpr const char* kName = "ak47_bullets";
  static void describe(scene::ScriptClass<ak47_bullets>& c) { describe_member(c); }
  static const CounterRow kRow;

  // Rounds in the magazine and the chamber.
  static inline int Bullets_AK = 0;
  // The capacity shown beside them.
  static inline int max_bullets = 30;

  ak47_bullets() : model_counter(kRow) {}
};

}  // namespace gb
