// trigger_script_kriss.h: the trigger of the Kriss: with the safety in
// either position the burst selector fires one shot, a two-round burst or a
// continuous burst every 0.1 s; the safe position makes every attempt fail.
// Its shot sounds a little low (0.99, varied a few per cent a shot like
// every shot) and runs the shot effects twice.
#pragma once

#include "weapons/models/model_trigger.h"

namespace gb {

class trigger_script_kriss : public model_trigger {
 public:
  static constexpr const char* kName = "trigger_script_kriss";
  static void describe(scene::ScriptClass<trigger_script_kriss>& c) { describe_member(c); }
  static const TriggerRow kRow;

  // Shots since the trigger started; the magazine paces advertisements by it.
  static inline int P = 0;
  // The current press has had its first tick.
  static inline bool pressed = false;

  trigger_script_kriss() : model_trigger(kRow) {}

  // A continuous burst is running.
  bool rafal3 = false;

 protected:
  void fire_tick() override;
  void released() override { rafal3 = false; }

 private:
  // Two shot attempts 0.1 s apart, whatever the press does meanwhile.
  scene::Routine rafal2();
  // A shot attempt every 0.1 s until the release.
  scene::Routine rafal13();
};

}  // namespace gb
