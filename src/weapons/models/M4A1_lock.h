// M4A1_lock.h: the two-position safety of the carbine, "M4A1_022_lock": safe
// or automatic fire. Switched to fire it opens the ejection-port cover,
// switched to safe it closes it (M4A1_panel_open_closed).
#pragma once

#include "weapons/models/model_selector.h"

namespace gb {

class M4A1_lock : public model_selector {
 public:
  static constexpr const char* kName = "M4A1_lock";
  static void describe(scene::ScriptClass<M4A1_lock>& c) {
    describe_member(c);
    c.field("Panel_Open_Closed", &M4A1_lock::Panel_Open_Closed);
  }
  static const SelectorRow kRow;

  // Safe.
  static inline bool M4A1_locked = true;
  // Fire.
  static inline bool M4A1_fire = false;

  // The cover's sound.
  scene::AudioClipPtr Panel_Open_Closed;

  M4A1_lock() : model_selector(kRow) {}

 protected:
  void moved(int to) override;
};

}  // namespace gb
