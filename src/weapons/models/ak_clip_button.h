// ak_clip_button.h: the magazine of the AK (30 rounds) and its paddle catch
// "AK_007_clip_button"; the magazine's sounds play on the catch too. No tilt
// and no seating jolt; an advertisement after three magazines' worth of shots.
#pragma once

#include "weapons/models/model_magazine.h"

namespace gb {

class ak_clip_button : public model_magazine {
 public:
  static constexpr const char* kName = "ak_clip_button";
  static void describe(scene::ScriptClass<ak_clip_button>& c) { describe_member(c); }
  static const MagazineRow kRow;

  // The magazine is in.
  static inline bool ak_clip = false;

  ak_clip_button() : model_magazine(kRow) {}
};

}  // namespace gb
