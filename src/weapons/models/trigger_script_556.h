// trigger_script_556.h: the trigger of the 556 rifle: automatic fire
// whenever the safety is off; the handle is pulled back fast on every shot.
#pragma once

#include "weapons/models/model_trigger.h"

namespace gb {

class trigger_script_556 : public model_trigger {
 public:
  static constexpr const char* kName = "trigger_script_556";
  static void describe(scene::ScriptClass<trigger_script_556>& c) { describe_member(c); }
  static const TriggerRow kRow;

  // Shots since the trigger started; the magazine paces advertisements by it.
  static inline int P = 0;
  // The current press has had its first tick.
  static inline bool pressed = false;

  trigger_script_556() : model_trigger(kRow) {}
};

}  // namespace gb
