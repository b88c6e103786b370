// p250_clip_script.h: the magazine of the modular 9 mm pistol (15 rounds), dropped or seated
// when the touch on it is let go.
#pragma once

#include "weapons/models/model_magazine.h"

namespace gb {

class p250_clip_script : public model_magazine {
 public:
  static constexpr const char* kName = "p250_clip_script";
  static void describe(scene::ScriptClass<p250_clip_script>& c) { describe_member(c); }
  static const MagazineRow kRow;

  // The magazine is in.
  static inline bool p250_click = false;

  p250_clip_script() : model_magazine(kRow) {}
};

}  // namespace gb
