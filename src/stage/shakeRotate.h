// shakeRotate.h: the recoil tilt of the whole weapon. The weapon scripts set
// a target angle (rotate, degrees about the screen's depth axis) and the
// share of the remaining angle to cover each frame (rotateFloat); this
// script, on the gun stage's drag holder "MasterParent_drag" (the parent of
// the weapon holder, so it never fights the recoil clips played on
// "MasterParent"), eases its object towards that angle every frame while the
// gun stage ("_init") is there. The mirrored view turns the other way; slow
// motion eases with a fixed 0.04 and always about the forward axis.
#pragma once

#include "scene/script_class.h"

namespace gb {

class shakeRotate : public scene::Script {
 public:
  static constexpr const char* kName = "shakeRotate";
  static void describe(scene::ScriptClass<shakeRotate>& c) {
    c.statics([] {
      rotate = 0;
      rotateFloat = 0.5f;
      slowMotion = false;
    });
  }

  // The target tilt in degrees; weapon scripts set it on each kick and set
  // it back to 0 to settle. Not reset when another weapon is created.
  static inline float rotate = 0;
  // Share of the remaining angle covered per frame.
  static inline float rotateFloat = 0.5f;
  // Slow motion is on (the gun stage sets it with the game speed).
  static inline bool slowMotion = false;

  // The easing factor used in slow motion, whatever rotateFloat is.
  static constexpr float kSlowMotionFactor = 0.04f;
  // The mirrored view is on: taken when the script starts and kept in step
  // with the settings toggle afterwards, so that a setting changed on the
  // stage (or loaded after this script started) turns the tilt the right way.
  bool mirror = false;

  void on_start() override;
  void update() override;
};

}  // namespace gb
