// clip_script.h: the magazine "clip_full" of the generic-name rifle and the
// G36C (30 rounds); its advertisement pacing counts the shots of both
// triggers.
#pragma once

#include "weapons/models/model_magazine.h"

namespace gb {

class clip_script : public model_magazine {
 public:
  static constexpr const char* kName = "clip_script";
  static void describe(scene::ScriptClass<clip_script>& c) { describe_member(c); }
  static const MagazineRow kRow;

  // The magazine is in.
  static inline bool clip = false;

  clip_script() : model_magazine(kRow) {}
};

}  // namespace gb
