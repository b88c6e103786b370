// clip_script_m60.h: the ammunition box "clip_full" of the M60 (a belt of
// 100); it swings up cross-faded and its insertion sound restarts the box's
// source at pitch 1.1.
#pragma once

#include "weapons/models/model_magazine.h"

namespace gb {

class clip_script_m60 : public model_magazine {
 public:
  static constexpr const char* kName = "clip_script_m60";
  static void describe(scene::ScriptClass<clip_script_m60>& c) { describe_member(c); }
  static const MagazineRow kRow;

  // The magazine is in.
  static inline bool clip = false;

  clip_script_m60() : model_magazine(kRow) {}
};

}  // namespace gb
