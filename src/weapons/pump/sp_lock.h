// sp_lock.h: the pump shotgun's safety lever, on "sp_010_lock": each release
// moves it between safe and fire with a click. The trigger does not read it.
#pragma once

#include "scene/audio_source.h"
#include "scene/script_class.h"

namespace gb {

class sp_lock : public scene::Script {
 public:
  static constexpr const char* kName = "sp_lock";
  static void describe(scene::ScriptClass<sp_lock>& c) {
    c.field("Lock", &sp_lock::Lock).statics([] {
      sp_locked = true;
      sp_fire = false;
    });
  }

  static inline bool sp_locked = true;  // safe (the start)
  static inline bool sp_fire = false;

  scene::AudioClipPtr Lock;

  void on_start() override;
  void on_release() override;
};

}  // namespace gb
