// trigger_script.h: the trigger of the generic-name rifle (weapon "CR6A"):
// the four-position lever, the bolt "rel_panel" cycled on every shot.
#pragma once

#include "weapons/models/model_trigger.h"

namespace gb {

class trigger_script : public model_trigger {
 public:
  static constexpr const char* kName = "trigger_script";
  static void describe(scene::ScriptClass<trigger_script>& c) { describe_member(c); }
  static const TriggerRow kRow;

  // Shots since the trigger started; the magazine paces advertisements by it.
  static inline int P = 0;
  // The current press has had its first tick.
  static inline bool pressed = false;

  trigger_script() : model_trigger(kRow) {}
};

}  // namespace gb
