// xm8_clip_button.h: the magazine of the modular rifle (30 rounds) and its
// release catch.
#pragma once

#include "weapons/models/model_magazine.h"

namespace gb {

class xm8_clip_button : public model_magazine {
 public:
  static constexpr const char* kName = "xm8_clip_button";
  static void describe(scene::ScriptClass<xm8_clip_button>& c) { describe_member(c); }
  static const MagazineRow kRow;

  // The magazine is in.
  static inline bool xm8_clip = false;

  xm8_clip_button() : model_magazine(kRow) {}
};

}  // namespace gb
