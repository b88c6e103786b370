// p238_trigger.h: the trigger of the compact single-action .380 pistol: one shot per press with the safety off;
// every shot drops and cocks the hammer, the last one holds the slide open.
#pragma once

#include "weapons/models/model_trigger.h"

namespace gb {

class p238_trigger : public model_trigger {
 public:
  static constexpr const char* kName = "p238_trigger";
  static void describe(scene::ScriptClass<p238_trigger>& c) { describe_member(c); }
  static const TriggerRow kRow;

  // Shots since the trigger started; the magazine paces advertisements by it.
  static inline int P = 0;
  // The pistol has fired during this press.
  static inline bool p238_click = false;

  p238_trigger() : model_trigger(kRow) {}
};

}  // namespace gb
