// p250_reload_script.h: the slide of the modular 9 mm pistol.
#pragma once

#include "weapons/models/model_slide.h"

namespace gb {

class p250_reload_script : public model_slide {
 public:
  static constexpr const char* kName = "p250_reload_script";
  static void describe(scene::ScriptClass<p250_reload_script>& c) { describe_member(c); }
  static const SlideRow kRow;

  // The slide is back.
  static inline bool p250_reloaded = false;
  // A round is chambered.
  static inline bool p250_OnceReloaded = false;

  p250_reload_script() : model_slide(kRow) {}
};

}  // namespace gb
