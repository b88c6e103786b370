// trigger_script_m60.h: the trigger of the M60: no selector; the first tick
// of a press only pulls the trigger, so a short press fires nothing.
#pragma once

#include "weapons/models/model_trigger.h"

namespace gb {

class trigger_script_m60 : public model_trigger {
 public:
  static constexpr const char* kName = "trigger_script_m60";
  static void describe(scene::ScriptClass<trigger_script_m60>& c) { describe_member(c); }
  static const TriggerRow kRow;

  // Shots since the trigger started; the magazine paces advertisements by it.
  static inline int P = 0;
  // The current press has had its first tick.
  static inline bool pressed = false;

  trigger_script_m60() : model_trigger(kRow) {}
};

}  // namespace gb
