// xm8_trigger.h: the trigger of the modular rifle: its four-position selector
// (safe, single shots, automatic, and back through single shots); the handle
// is sent back fast on every shot.
#pragma once

#include "weapons/models/model_trigger.h"

namespace gb {

class xm8_trigger : public model_trigger {
 public:
  static constexpr const char* kName = "xm8_trigger";
  static void describe(scene::ScriptClass<xm8_trigger>& c) { describe_member(c); }
  static const TriggerRow kRow;

  // Shots since the trigger started; the magazine paces advertisements by it.
  static inline int P = 0;
  // The current press has had its first tick.
  static inline bool pressed = false;

  xm8_trigger() : model_trigger(kRow) {}
};

}  // namespace gb
