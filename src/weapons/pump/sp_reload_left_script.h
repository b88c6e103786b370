// sp_reload_left_script.h: the left half of the fore-end, on
// "sp_010_reload_part_left": it slides back while pressed and forward when
// let go, and changes nothing else.
#pragma once

#include "scene/animation.h"
#include "scene/script_class.h"
#include "weapons/generic/generic_parts.h"

namespace gb {

class sp_reload_left_script : public scene::Script {
 public:
  static constexpr const char* kName = "sp_reload_left_script";
  static void describe(scene::ScriptClass<sp_reload_left_script>&) {}

  void on_press() override { generic::play(object().get<scene::AnimationPlayer>(), "sp_reload_part_left_back"); }
  void on_release() override { generic::play(object().get<scene::AnimationPlayer>(), "sp_reload_part_left_fwd"); }
};

}  // namespace gb
