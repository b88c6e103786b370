// p226_clip_script.h: the magazine of the service 9 mm pistol (12 rounds), dropped or seated
// when the touch on it is let go.
#pragma once

#include "weapons/models/model_magazine.h"

namespace gb {

class p226_clip_script : public model_magazine {
 public:
  static constexpr const char* kName = "p226_clip_script";
  static void describe(scene::ScriptClass<p226_clip_script>& c) { describe_member(c); }
  static const MagazineRow kRow;

  // The magazine is in.
  static inline bool p226_click = false;

  p226_clip_script() : model_magazine(kRow) {}
};

}  // namespace gb
