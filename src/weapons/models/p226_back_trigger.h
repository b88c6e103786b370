// p226_back_trigger.h: the hammer of the service 9 mm pistol.
#pragma once

#include "weapons/models/model_hammer.h"

namespace gb {

class p226_back_trigger : public model_hammer {
 public:
  static constexpr const char* kName = "p226_back_trigger";
  static void describe(scene::ScriptClass<p226_back_trigger>& c) { describe_member(c); }
  static const HammerRow kRow;

  // The hammer is cocked.
  static inline bool p226_trigger = false;

  p226_back_trigger() : model_hammer(kRow) {}
};

}  // namespace gb
