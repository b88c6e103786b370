// trigger_script_tomp.h: the trigger of the Thompson: no selector,
// automatic fire; its bolt "rel_button" runs forward and back after each
// shot.
#pragma once

#include "weapons/models/model_trigger.h"

namespace gb {

class trigger_script_tomp : public model_trigger {
 public:
  static constexpr const char* kName = "trigger_script_tomp";
  static void describe(scene::ScriptClass<trigger_script_tomp>& c) { describe_member(c); }
  static const TriggerRow kRow;

  // Shots since the trigger started; the magazine paces advertisements by it.
  static inline int P = 0;
  // The current press has had its first tick.
  static inline bool pressed = false;

  trigger_script_tomp() : model_trigger(kRow) {}

 protected:
  // The bolt: forward fast, the case out, and back.
  scene::Routine WaitShells() override;
};

}  // namespace gb
