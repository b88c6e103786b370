// p250_back_trigger.h: the hammer of the modular 9 mm pistol.
#pragma once

#include "weapons/models/model_hammer.h"

namespace gb {

class p250_back_trigger : public model_hammer {
 public:
  static constexpr const char* kName = "p250_back_trigger";
  static void describe(scene::ScriptClass<p250_back_trigger>& c) { describe_member(c); }
  static const HammerRow kRow;

  // The hammer is cocked.
  static inline bool p250_trigger = false;

  p250_back_trigger() : model_hammer(kRow) {}
};

}  // namespace gb
