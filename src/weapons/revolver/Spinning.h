// Spinning.h: a second view of the revolver's cylinder (its face, with the
// rounds and cases in the chambers) that turns with it, at the cylinder's
// easing factor. A press on it stops or resumes the following.
#pragma once

#include "scene/script_class.h"

namespace gb {

class Spinning : public scene::Script {
 public:
  static constexpr const char* kName = "Spinning";
  static void describe(scene::ScriptClass<Spinning>& c) { c.field("SpiningBool", &Spinning::SpiningBool); }

  bool SpiningBool = true;  // the view follows the cylinder
  int rotateChamber = 0;

  void update() override;
  void on_press() override;
};

}  // namespace gb
