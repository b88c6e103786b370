// bullets_s556.h: the round counter of the 556 rifle (30 rounds).
#pragma once

#include "weapons/models/model_counter.h"

namespace gb {

class bullets_s556 : public model_counter {
 public:
  static constexpr const char* kName = "bullets_s556";
  static void describe(scene::ScriptClass<bullets_s556>& c) { describe_member(c); }
  static const CounterRow kRow;

  // Rounds in the magazine and the chamber.
  static inline int Bullets = 0;
  // The capacity shown beside them.
  static inline int max_bullets = 30;

  bullets_s556() : model_counter(kRow) {}
};

}  // namespace gb
