// orient.h: tells phones from tablets by the display's natural orientation.
// Half a second after it starts it asks the host activity for the default
// display's rotation and the configuration's orientation: a device whose
// rotation-0 (or 180) position is landscape, or whose rotation-90 (or 270)
// position is portrait, is a tablet; any other is a phone. Without a host,
// or when a host call fails, both flags stay false.
#pragma once

#include "scene/script_class.h"

namespace gb {

class orient : public scene::Script {
 public:
  static constexpr const char* kName = "orient";
  static void describe(scene::ScriptClass<orient>& c) {
    c.message("GetDeviceDefaultOrientation", &orient::GetDeviceDefaultOrientation).statics([] {
      mobilePhone = false;
      tablet = false;
    });
  }

  static inline bool mobilePhone = false;
  static inline bool tablet = false;

  // The platform's constants.
  static constexpr int ORIENTATION_UNDEFINED = 0, ORIENTATION_PORTRAIT = 1, ORIENTATION_LANDSCAPE = 2;
  static constexpr int ROTATION_0 = 0, ROTATION_90 = 1, ROTATION_180 = 2, ROTATION_270 = 3;
  static constexpr int PORTRAIT = 0, PORTRAIT_UPSIDEDOWN = 1, LANDSCAPE = 2, LANDSCAPE_LEFT = 3;

  static constexpr float kProbeDelay = 0.5f;

  // The device kind for a display rotation and a configuration orientation.
  static bool is_tablet(int rotation, int orientation);

  void on_start() override;
  void GetDeviceDefaultOrientation();
};

}  // namespace gb
