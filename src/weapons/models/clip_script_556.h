// clip_script_556.h: the magazine "clip_full" of the 556 rifle (30 rounds).
#pragma once

#include "weapons/models/model_magazine.h"

namespace gb {

class clip_script_556 : public model_magazine {
 public:
  static constexpr const char* kName = "clip_script_556";
  static void describe(scene::ScriptClass<clip_script_556>& c) { describe_member(c); }
  static const MagazineRow kRow;

  // The magazine is in.
  static inline bool clip = false;

  clip_script_556() : model_magazine(kRow) {}
};

}  // namespace gb
