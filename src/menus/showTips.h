// showTips.h: the tips toggle "ShowTips" of the menu screen. Whether loading
// hints are wanted (tipsOn) is off at every start, whatever the player chose
// before; one second after the toggle starts its control is set to match,
// so it always starts switched off. Tapping the toggle flips tipsOn.
#pragma once

#include "scene/routine.h"
#include "scene/script_class.h"

namespace gb {

class showTips : public scene::Script {
 public:
  static constexpr const char* kName = "showTips";
  static void describe(scene::ScriptClass<showTips>& c) {
    c.message("tipsOffOn", &showTips::tipsOffOn).statics([] { tipsOn = false; });
  }

  static constexpr const char* kToggleName = "ShowTips";

  // Tips are wanted (read by the weapons that show loading hints).
  static inline bool tipsOn = false;

  void on_start() override;
  // Bound to the toggle's value change.
  void tipsOffOn();

 private:
  scene::Routine sync_toggle();
};

}  // namespace gb
