// bullets_m40.h: the round counter of the M40 submachine gun (30 rounds).
#pragma once

#include "weapons/models/model_counter.h"

namespace gb {

class bullets_m40 : public model_counter {
 public:
  static constexpr const char* kName = "bullets_m40";
  static void describe(scene::ScriptClass<bullets_m40>& c) { describe_member(c); }
  static const CounterRow kRow;

  // Rounds in the magazine and the chamber.
  static inline int Bullets = 0;
  // The capacity shown beside them.
  static inline int max_bullets = 30;

  bullets_m40() : model_counter(kRow) {}
};

}  // namespace gb
