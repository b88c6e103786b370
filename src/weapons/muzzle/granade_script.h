// granade_script.h: the launcher's grenade, on each copy of the grenade
// template ("granade(Clone)") that the trigger keeps beside the launcher. A
// tap on it (or action button 5, which finds the live copy at each press)
// loads it while the barrel is open and clicks while it is shut. The scene
// calls UnistiME when the fired case has come out.
#pragma once

#include "scene/audio_source.h"
#include "scene/routine.h"
#include "scene/script_class.h"

namespace gb {

class granade_script : public scene::Script {
 public:
  static constexpr const char* kName = "granade_script";
  static void describe(scene::ScriptClass<granade_script>& c) {
    c.field("Grenade_In", &granade_script::Grenade_In)
        .field("Locked", &granade_script::Locked)
        .message("UnistiME", &granade_script::UnistiME)
        .statics([] {
          granade_loaded = false;
          anim_run = false;
        });
  }

  static constexpr const char* kCopyName = "granade(Clone)";

  // A grenade is in the barrel.
  static inline bool granade_loaded = false;
  // The loading animation runs.
  static inline bool anim_run = false;

  // ---- template ----
  scene::AudioClipPtr Grenade_In, Locked;

  void on_start() override;
  void on_release() override;
  void UnistiME();

 private:
  scene::Routine SoundGr();
  scene::Routine Loading();
};

}  // namespace gb
