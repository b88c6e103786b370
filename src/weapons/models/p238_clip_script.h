// p238_clip_script.h: the magazine of the compact single-action .380 pistol (7 rounds), dropped or seated
// when the touch on it is let go.
#pragma once

#include "weapons/models/model_magazine.h"

namespace gb {

class p238_clip_script : public model_magazine {
 public:
  static constexpr const char* kName = "p238_clip_script";
  static void describe(scene::ScriptClass<p238_clip_script>& c) { describe_member(c); }
  static const MagazineRow kRow;

  // The magazine is in.
  static inline bool p238_click = false;

  p238_clip_script() : model_magazine(kRow) {}
};

}  // namespace gb
