// chamber3d.h: the revolver's cylinder. It turns smoothly to the current
// chamber angle (guncontrol::metakid), except during the recoil of a shot; a
// tap on the closed cylinder spins it (slowly, or fast while a trigger pull
// is in progress) and a second tap stops the spin; a tap on the swung-out
// cylinder closes it. Its collider, tagged "cev", is where rounds and moon
// clips are dropped.
#pragma once

#include "scene/audio_source.h"
#include "scene/ref.h"
#include "scene/routine.h"
#include "scene/script_class.h"

namespace gb {

class chamber3d : public scene::Script {
 public:
  static constexpr const char* kName = "chamber3d";
  static void describe(scene::ScriptClass<chamber3d>& c) {
    c.field("BurenceZat", &chamber3d::BurenceZat)
        .field("Spin1", &chamber3d::Spin1)
        .field("Spin2", &chamber3d::Spin2)
        .statics([] {
          rotateFloat = kEasing;
          spinTap = prstDole = false;
        });
  }

  static constexpr float kEasing = 0.3f;
  static constexpr const char* kSwingName = "chamber";
  static constexpr const char* kLatchName = "otvarac";

  // Easing factor with which the cylinder views turn to the chamber angle.
  static inline float rotateFloat = kEasing;
  // A spin is running.
  static inline bool spinTap = false;
  // A finger is on the cylinder.
  static inline bool prstDole = false;

  scene::CRef<scene::AudioSource> BurenceZat, Spin1, Spin2;
  float rotateBure = 0;

  void on_start() override;
  void update() override;
  void on_press() override;
  void on_release() override;

 private:
  scene::Routine dragbarell();
  scene::RoutineId spin_{};
};

}  // namespace gb
