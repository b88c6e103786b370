// _drag.h: the weapon's drag holder "MasterParent_drag". Once the view is
// zoomed in (btn_Zoom level 1 or 2) the player drags the weapon around with
// a finger, keeping the point where it was grabbed under the finger; at the
// whole-weapon level it stays put. Enabling it clears the loose rounds and
// shells the previous weapon left behind.
#pragma once

#include "scene/math.h"
#include "scene/script_class.h"

namespace gb {

class _drag : public scene::Script {
 public:
  static constexpr const char* kName = "_drag";
  static void describe(scene::ScriptClass<_drag>& c) {}

  // Name parts of the run-time copies removed when the holder is enabled.
  static constexpr const char* kLeftovers[] = {"_bullet(Clone)", "_bullet_1(Clone)", "_shell(Clone)",
                                               "ShellAnimHold(Clone)", "AnimHold_Bullet_Rif(Clone)"};

  // The holder's screen position when pressed; z is its depth in front of
  // the camera.
  scene::Vec3 screenPoint;
  // Holder world position minus the world point under the finger.
  scene::Vec3 offset;

  void on_enable() override;
  void on_press() override;
  void on_drag() override;

 private:
  // The world point under the finger at the pressed depth.
  bool finger_point(scene::Vec3& out) const;
};

}  // namespace gb
