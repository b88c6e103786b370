// clip_script_m40.h: the magazine "clip_full" of the M40 submachine gun (30
// rounds) and its release button "clip_button".
#pragma once

#include "weapons/models/model_magazine.h"

namespace gb {

class clip_script_m40 : public model_magazine {
 public:
  static constexpr const char* kName = "clip_script_m40";
  static void describe(scene::ScriptClass<clip_script_m40>& c) { describe_member(c); }
  static const MagazineRow kRow;

  // The magazine is in.
  static inline bool clip = false;

  clip_script_m40() : model_magazine(kRow) {}
};

}  // namespace gb
