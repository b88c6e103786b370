// p238_back_trigger.h: the hammer of the compact single-action .380 pistol.
#pragma once

#include "weapons/models/model_hammer.h"

namespace gb {

class p238_back_trigger : public model_hammer {
 public:
  static constexpr const char* kName = "p238_back_trigger";
  static void describe(scene::ScriptClass<p238_back_trigger>& c) { describe_member(c); }
  static const HammerRow kRow;

  // The hammer is cocked.
  static inline bool p238_trigger = false;

  p238_back_trigger() : model_hammer(kRow) {}
};

}  // namespace gb
