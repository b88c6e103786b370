// bullets_m60.h: the round counter of the M60 machine gun (a belt of 100).
#pragma once

#include "weapons/models/model_counter.h"

namespace gb {

class bullets_m60 : public model_counter {
 public:
  static constexpr const char* kName = "bullets_m60";
  static void describe(scene::ScriptClass<bullets_m60>& c) { describe_member(c); }
  static const CounterRow kRow;

  // Rounds in the magazine and the chamber.
  static inline int Bullets = 0;
  // The capacity shown beside them.
  static inline int max_bullets = 100;

  bullets_m60() : model_counter(kRow) {}
};

}  // namespace gb
