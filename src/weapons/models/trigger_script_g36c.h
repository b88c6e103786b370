// trigger_script_g36c.h: the trigger of the G36C; it shares the lever,
// handle, magazine and counter of the generic-name rifle, and each shot
// runs the shot effects twice.
#pragma once

#include "weapons/models/model_trigger.h"

namespace gb {

class trigger_script_g36c : public model_trigger {
 public:
  static constexpr const char* kName = "trigger_script_g36c";
  static void describe(scene::ScriptClass<trigger_script_g36c>& c) { describe_member(c); }
  static const TriggerRow kRow;

  // Shots since the trigger started; the magazine paces advertisements by it.
  static inline int P = 0;
  // The current press has had its first tick.
  static inline bool pressed = false;

  trigger_script_g36c() : model_trigger(kRow) {}
};

}  // namespace gb
