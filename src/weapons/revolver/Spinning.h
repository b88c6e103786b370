// Spinning.h: a second view of the revolver's cylinder (its face, with the
// rounds and cases in the chambers) that turns with it, at the cylinder's
// easing factor. A press on it stops or resumes the following. Each chamber
// the cylinder turns turns the view by `ChamberAngle` degrees (60 unless a
// drawing spaces its chambers otherwise, as a five-chamber face does).
#pragma once

#include "scene/script_class.h"

namespace gb {

class Spinning : public scene::Script {
 public:
  static constexpr const char* kName = "Spinning";
  static void describe(scene::ScriptClass<Spinning>& c) {
    c.field("SpiningBool", &Spinning::SpiningBool).field("ChamberAngle", &Spinning::ChamberAngle);
  }

  bool SpiningBool = true;  // the view follows the cylinder
  int rotateChamber = 0;
  float ChamberAngle = 60;  // degrees of the view per chamber

  void update() override;
  void on_press() override;
};

}  // namespace gb
