// trigger_script_vul.h: the trigger of the rotary machine gun: no cocking
// handle; every tick fires while the gun is switched on and has rounds, each
// shot steps the barrel cluster once more and sounds through the stage's
// shot relay.
#pragma once

#include "weapons/models/model_trigger.h"

namespace gb {

class trigger_script_vul : public model_trigger {
 public:
  static constexpr const char* kName = "trigger_script_vul";
  static void describe(scene::ScriptClass<trigger_script_vul>& c) { describe_member(c); }
  static const TriggerRow kRow;

  // Shots since the trigger started; the box paces advertisements by it.
  static inline int P = 0;
  // The current press has had its first tick.
  static inline bool pressed = false;

  trigger_script_vul() : model_trigger(kRow) {}
};

}  // namespace gb
