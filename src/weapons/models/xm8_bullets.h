// xm8_bullets.h: the round counter of the modular rifle (30 rounds).
#pragma once

#include "weapons/models/model_counter.h"

namespace gb {

class xm8_bullets : public model_counter {
 public:
  static constexpr const char* kName = "xm8_bullets";
  static void describe(scene::ScriptClass<xm8_bullets>& c) { describe_member(c); }
  static const CounterRow kRow;

  // Rounds in the magazine and the chamber.
  static inline int Bullets_XM8 = 0;
  // The capacity shown beside them.
  static inline int max_bullets = 30;

  xm8_bullets() : model_counter(kRow) {}
};

}  // namespace gb
