// p238_reload_script.h: the slide of the compact single-action .380 pistol.
#pragma once

#include "weapons/models/model_slide.h"

namespace gb {

class p238_reload_script : public model_slide {
 public:
  static constexpr const char* kName = "p238_reload_script";
  static void describe(scene::ScriptClass<p238_reload_script>& c) { describe_member(c); }
  static const SlideRow kRow;

  // The slide is back.
  static inline bool p238_reloaded = false;
  // A round is chambered.
  static inline bool p238_OnceReloaded = false;

  p238_reload_script() : model_slide(kRow) {}
};

}  // namespace gb
