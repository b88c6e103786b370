// M4A1_trigger.h: the trigger of the carbine: automatic fire whenever the
// safety is off, and only with the ejection-port cover open; the bolt
// carrier is cycled and the trigger clip played on every attempt.
#pragma once

#include "weapons/models/model_trigger.h"

namespace gb {

class M4A1_trigger : public model_trigger {
 public:
  static constexpr const char* kName = "M4A1_trigger";
  static void describe(scene::ScriptClass<M4A1_trigger>& c) { describe_member(c); }
  static const TriggerRow kRow;

  // Shots since the trigger started; the magazine paces advertisements by it.
  static inline int P = 0;
  // The current press has had its first tick.
  static inline bool pressed = false;

  M4A1_trigger() : model_trigger(kRow) {}
};

}  // namespace gb
