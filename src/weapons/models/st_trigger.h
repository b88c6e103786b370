// st_trigger.h: the trigger of the machine pistol: its four-position selector
// (safe, single shots, automatic, and back through single shots); every shot
// drops and cocks the hammer, the last one holds the slide open.
#pragma once

#include "weapons/models/model_trigger.h"

namespace gb {

class st_trigger : public model_trigger {
 public:
  static constexpr const char* kName = "st_trigger";
  static void describe(scene::ScriptClass<st_trigger>& c) { describe_member(c); }
  static const TriggerRow kRow;

  // Shots since the trigger started; the magazine paces advertisements by it.
  static inline int P = 0;

  st_trigger() : model_trigger(kRow) {}
};

}  // namespace gb
