// swingRing.h: a second tilt, for weapon parts that swing on their own (a
// ring or a lever): every frame while the gun stage ("_init") is there, the
// part eases towards swingRing::rotate degrees about the depth axis by
// swingRing::rotateFloat of the remaining angle. The weapon scripts that use
// it set both.
#pragma once

#include "scene/script_class.h"

namespace gb {

class swingRing : public scene::Script {
 public:
  static constexpr const char* kName = "swingRing";
  static void describe(scene::ScriptClass<swingRing>& c) {
    c.statics([] {
      rotate = 0;
      rotateFloat = 0.5f;
    });
  }

  static inline float rotate = 0;
  static inline float rotateFloat = 0.5f;

  void update() override;
};

}  // namespace gb
