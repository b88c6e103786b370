// particleSize.h: fits an effect's particle size to narrow screens: below
// the aspect ratio 1.55 the emitter's start size becomes 0.75 of the value
// set on the template.
#pragma once

#include "scene/script_class.h"

namespace gb {

class particleSize : public scene::Script {
 public:
  static constexpr const char* kName = "particleSize";
  static void describe(scene::ScriptClass<particleSize>& c) {}

  static constexpr float kWideAspect = 1.55f;
  static constexpr float kNarrowFactor = 0.75f;

  // The template's start size, remembered when the script starts.
  float startSize = 0;

  void on_start() override;
};

}  // namespace gb
