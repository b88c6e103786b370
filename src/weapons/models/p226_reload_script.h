// p226_reload_script.h: the slide of the service 9 mm pistol.
#pragma once

#include "weapons/models/model_slide.h"

namespace gb {

class p226_reload_script : public model_slide {
 public:
  static constexpr const char* kName = "p226_reload_script";
  static void describe(scene::ScriptClass<p226_reload_script>& c) { describe_member(c); }
  static const SlideRow kRow;

  // The slide is back.
  static inline bool p226_reloaded = false;
  // A round is chambered.
  static inline bool p226_OnceReloaded = false;

  p226_reload_script() : model_slide(kRow) {}
};

}  // namespace gb
