// st_clip_button.h: the magazine of the machine pistol (20 rounds); its sounds
// also play on the magazine catch.
#pragma once

#include "weapons/models/model_magazine.h"

namespace gb {

class st_clip_button : public model_magazine {
 public:
  static constexpr const char* kName = "st_clip_button";
  static void describe(scene::ScriptClass<st_clip_button>& c) { describe_member(c); }
  static const MagazineRow kRow;

  // The magazine is in.
  static inline bool st_clip = false;

  st_clip_button() : model_magazine(kRow) {}
};

}  // namespace gb
