// p238_bullets.h: the round counter of the compact single-action .380 pistol (7 rounds).
#pragma once

#include "weapons/models/model_counter.h"

namespace gb {

class p238_bullets : public model_counter {
 public:
  static constexpr const char* kName = "p238_bullets";
  static void describe(scene::ScriptClass<p238_bullets>& c) { describe_member(c); }
  static const CounterRow kRow;

  // Rounds in the magazine and the chamber.
  static inline int Bullets = 0;
  // The capacity shown beside them.
  static inline int max_bullets = 7;

  p238_bullets() : model_counter(kRow) {}
};

}  // namespace gb
