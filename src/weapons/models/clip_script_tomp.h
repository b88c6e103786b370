// clip_script_tomp.h: the magazine "clip_full" of the Thompson (30 rounds).
#pragma once

#include "weapons/models/model_magazine.h"

namespace gb {

class clip_script_tomp : public model_magazine {
 public:
  static constexpr const char* kName = "clip_script_tomp";
  static void describe(scene::ScriptClass<clip_script_tomp>& c) { describe_member(c); }
  static const MagazineRow kRow;

  // The magazine is in.
  static inline bool clip = false;

  clip_script_tomp() : model_magazine(kRow) {}
};

}  // namespace gb
