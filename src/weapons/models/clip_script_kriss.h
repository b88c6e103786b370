// clip_script_kriss.h: the magazine "clip_full" of the Kriss (15 rounds).
#pragma once

#include "weapons/models/model_magazine.h"

namespace gb {

class clip_script_kriss : public model_magazine {
 public:
  static constexpr const char* kName = "clip_script_kriss";
  static void describe(scene::ScriptClass<clip_script_kriss>& c) { describe_member(c); }
  static const MagazineRow kRow;

  // The magazine is in.
  static inline bool clip = false;

  clip_script_kriss() : model_magazine(kRow) {}
};

}  // namespace gb
