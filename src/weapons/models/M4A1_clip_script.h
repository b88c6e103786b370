// M4A1_clip_script.h: the magazine of the carbine (30 rounds). A drop also
// lets the handle go forward (M4A1_reloaded cleared).
#pragma once

#include "weapons/models/model_magazine.h"

namespace gb {

class M4A1_clip_script : public model_magazine {
 public:
  static constexpr const char* kName = "M4A1_clip_script";
  static void describe(scene::ScriptClass<M4A1_clip_script>& c) { describe_member(c); }
  static const MagazineRow kRow;

  // The magazine is in.
  static inline bool M4A1_clip = false;

  M4A1_clip_script() : model_magazine(kRow) {}
};

}  // namespace gb
