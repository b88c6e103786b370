// p226_trigger.h: the trigger of the service 9 mm pistol: one shot per press with the safety off;
// every shot drops and cocks the hammer, the last one holds the slide open.
#pragma once

#include "weapons/models/model_trigger.h"

namespace gb {

class p226_trigger : public model_trigger {
 public:
  static constexpr const char* kName = "p226_trigger";
  static void describe(scene::ScriptClass<p226_trigger>& c) { describe_member(c); }
  static const TriggerRow kRow;

  // Shots since the trigger started; the magazine paces advertisements by it.
  static inline int P = 0;
  // The pistol has fired during this press.
  static inline bool p226_click = false;

  p226_trigger() : model_trigger(kRow) {}
};

}  // namespace gb
