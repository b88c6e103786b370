// ak_reload_script.h: the bolt carrier and charging handle of the AK,
// "AK_007_reload_part" (clips played outright, no tilt). A chambered round
// pulled out is a copy of "Prefab/AnimHold_Bullet_Rif" made under "Metkovi".
#pragma once

#include "weapons/models/model_handle.h"

namespace gb {

class ak_reload_script : public model_handle {
 public:
  static constexpr const char* kName = "ak_reload_script";
  static void describe(scene::ScriptClass<ak_reload_script>& c) { describe_member(c); }
  static const HandleRow kRow;

  // The handle is back.
  static inline bool ak_reloaded = false;
  // A round is chambered.
  static inline bool ak_OnceReloaded = false;

  ak_reload_script() : model_handle(kRow) {}
};

}  // namespace gb
