// p250_trigger.h: the trigger of the modular 9 mm pistol: one shot per press with the safety off;
// every shot drops and cocks the hammer, the last one holds the slide open.
#pragma once

#include "weapons/models/model_trigger.h"

namespace gb {

class p250_trigger : public model_trigger {
 public:
  static constexpr const char* kName = "p250_trigger";
  static void describe(scene::ScriptClass<p250_trigger>& c) { describe_member(c); }
  static const TriggerRow kRow;

  // Shots since the trigger started; the magazine paces advertisements by it.
  static inline int P = 0;
  // The pistol has fired during this press.
  static inline bool p250_click = false;

  p250_trigger() : model_trigger(kRow) {}
};

}  // namespace gb
