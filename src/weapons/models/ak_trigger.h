// ak_trigger.h: the trigger of the AK: its four-position selector (safe,
// automatic, single shots, and back through automatic, which fires
// automatically too); each fired case is a copy of "Prefab/ShellAnimHold"
// made under "Caure".
#pragma once

#include "weapons/models/model_trigger.h"

namespace gb {

class ak_trigger : public model_trigger {
 public:
  static constexpr const char* kName = "ak_trigger";
  static constexpr const char* kShellTemplate = "Prefab/ShellAnimHold";
  static constexpr const char* kShellClipPrefix = "m16_shell_anim_";
  static void describe(scene::ScriptClass<ak_trigger>& c) { describe_member(c); }
  static const TriggerRow kRow;

  // Shots since the trigger started; the magazine paces advertisements by it.
  static inline int P = 0;
  // The current press has had its first tick.
  static inline bool pressed = false;

  ak_trigger() : model_trigger(kRow) {}

 protected:
  scene::Routine WaitShells() override;

 private:
  // The fired case: a copy under "Caure", and one of the case flights on
  // the anchor's own animation player when it has one.
  scene::Routine Caure();
};

}  // namespace gb
