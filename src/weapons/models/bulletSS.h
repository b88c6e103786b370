// bulletSS.h: the round counter of the generic-name rifle and the G36C (30
// rounds).
#pragma once

#include "weapons/models/model_counter.h"

namespace gb {

class bulletSS : public model_counter {
 public:
  static constexpr const char* kName = "bulletSS";
  static void describe(scene::ScriptClass<bulletSS>& c) { describe_member(c); }
  static const CounterRow kRow;

  // Rounds in the magazine and the chamber.
  static inline int Bullets = 0;
  // The capacity shown beside them.
  static inline int max_bullets = 30;

  bulletSS() : model_counter(kRow) {}
};

}  // namespace gb
