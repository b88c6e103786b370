// st_reload_script.h: the slide of the machine pistol.
#pragma once

#include "weapons/models/model_slide.h"

namespace gb {

class st_reload_script : public model_slide {
 public:
  static constexpr const char* kName = "st_reload_script";
  static void describe(scene::ScriptClass<st_reload_script>& c) { describe_member(c); }
  static const SlideRow kRow;

  // The slide is back.
  static inline bool st_reloaded = false;
  // A round is chambered.
  static inline bool st_OnceReloaded = false;

  st_reload_script() : model_slide(kRow) {}
};

}  // namespace gb
