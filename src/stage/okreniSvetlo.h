// okreniSvetlo.h: turns the gun stage's light to its fixed direction: the
// light keeps its x and z angles and takes the y angle 335 (or 290 for the
// darker look, which lights the weapon from further aside). The light object
// "SvetloRev" is turned when the script starts and again at the end of the
// frame in which it is enabled.
#pragma once

#include "scene/math.h"
#include "scene/script_class.h"

namespace gb {

class okreniSvetlo : public scene::Script {
 public:
  static constexpr const char* kName = "okreniSvetlo";
  static void describe(scene::ScriptClass<okreniSvetlo>& c) { c.field("darker", &okreniSvetlo::darker); }

  static constexpr float kNormalY = 335, kDarkerY = 290;
  static constexpr const char* kLightName = "SvetloRev";

  bool darker = false;
  scene::Vec3 temp1;  // Euler angles taken when enabled
  scene::Vec3 temp2;  // Euler angles taken when started

  void on_enable() override;
  void on_start() override;

 private:
  scene::Vec3 wanted_angles() const;
  scene::Routine turn_at_end_of_frame();
};

}  // namespace gb
