// trigger_script_m40.h: the trigger of the M40 submachine gun: automatic
// fire whenever the safety (that of the 556 rifle) is off; each shot runs
// the shot effects twice.
#pragma once

#include "weapons/models/model_trigger.h"

namespace gb {

class trigger_script_m40 : public model_trigger {
 public:
  static constexpr const char* kName = "trigger_script_m40";
  static void describe(scene::ScriptClass<trigger_script_m40>& c) { describe_member(c); }
  static const TriggerRow kRow;

  // Shots since the trigger started; the magazine paces advertisements by it.
  static inline int P = 0;
  // The current press has had its first tick.
  static inline bool pressed = false;

  trigger_script_m40() : model_trigger(kRow) {}
};

}  // namespace gb
