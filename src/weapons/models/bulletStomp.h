// bulletStomp.h: the round counter of the Thompson (30 rounds).
#pragma once

#include "weapons/models/model_counter.h"

namespace gb {

class bulletStomp : public model_counter {
 public:
  static constexpr const char* kName = "bulletStomp";
  static void describe(scene::ScriptClass<bulletStomp>& c) { describe_member(c); }
  static const CounterRow kRow;

  // Rounds in the magazine and the chamber.
  static inline int Bullets = 0;
  // The capacity shown beside them.
  static inline int max_bullets = 30;

  bulletStomp() : model_counter(kRow) {}
};

}  // namespace gb
