// bullets_vul.h: the round counter of the rotary machine gun (a box of 100,
// no chambered round).
#pragma once

#include "weapons/models/model_counter.h"

namespace gb {

class bullets_vul : public model_counter {
 public:
  static constexpr const char* kName = "bullets_vul";
  static void describe(scene::ScriptClass<bullets_vul>& c) { describe_member(c); }
  static const CounterRow kRow;

  // Rounds in the box.
  static inline int Bullets = 0;
  // The capacity shown beside them.
  static inline int max_bullets = 100;

  bullets_vul() : model_counter(kRow) {}
};

}  // namespace gb
