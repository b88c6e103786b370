// st_back_trigger.h: the hammer of the machine pistol; its clips are played
// outright (the trigger and the slide play them too).
#pragma once

#include "weapons/models/model_hammer.h"

namespace gb {

class st_back_trigger : public model_hammer {
 public:
  static constexpr const char* kName = "st_back_trigger";
  static void describe(scene::ScriptClass<st_back_trigger>& c) { describe_member(c); }
  static const HammerRow kRow;

  // The hammer is cocked.
  static inline bool st_trigger = false;

  st_back_trigger() : model_hammer(kRow) {}
};

}  // namespace gb
