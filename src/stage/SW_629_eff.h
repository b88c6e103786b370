// SW_629_eff.h: a shot-effect relay bound to a weapon's animation event:
// plays the muzzle particles of "eff_pucaj" (anywhere under this object's
// parent, so the flash may sit on the recoiling part beside it or below it)
// and runs the shot effects (counter, vibration, flash), whose failures never
// reach the animation.
#pragma once

#include "scene/script_class.h"

namespace gb {

class SW_629_eff : public scene::Script {
 public:
  static constexpr const char* kName = "SW_629_eff";
  static void describe(scene::ScriptClass<SW_629_eff>& c) { c.message("eff", &SW_629_eff::eff); }

  static constexpr const char* kEffectName = "eff_pucaj";

  void eff();
};

}  // namespace gb
