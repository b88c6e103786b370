// cev.h: holds a barrel part at a fixed angle about its right (x) axis,
// easing towards it by rotateFloat of the remaining angle every frame (1:
// it snaps there).
#pragma once

#include "scene/script_class.h"

namespace gb {

class cev : public scene::Script {
 public:
  static constexpr const char* kName = "cev";
  static void describe(scene::ScriptClass<cev>& c) {
    c.field("circle", &cev::circle).field("rotateFloat", &cev::rotateFloat);
  }

  float circle = 0;       // degrees about the right axis
  float rotateFloat = 1;  // share of the remaining angle per frame

  void update() override;
};

}  // namespace gb
