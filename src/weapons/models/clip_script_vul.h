// clip_script_vul.h: the ammunition box "clip_full" of the rotary machine
// gun (100 rounds). Detaching it loses the rounds left; attaching an empty
// box gives 100.
#pragma once

#include "weapons/models/model_magazine.h"

namespace gb {

class clip_script_vul : public model_magazine {
 public:
  static constexpr const char* kName = "clip_script_vul";
  static void describe(scene::ScriptClass<clip_script_vul>& c) { describe_member(c); }
  static const MagazineRow kRow;

  // The box is attached.
  static inline bool clip = false;

  clip_script_vul() : model_magazine(kRow) {}
};

}  // namespace gb
