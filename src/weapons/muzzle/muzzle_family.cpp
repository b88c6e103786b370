// muzzle_family.cpp: the muzzle-loader and launcher scripts, by weapon.
#include "scene/script_class.h"
#include "weapons/muzzle/DragObject.h"
#include "weapons/muzzle/barrelS.h"
#include "weapons/muzzle/triggerS.h"

namespace gb {

void register_muzzle_family(scene::ScriptRegistry& r) {
  // Break-action launcher; DragObject also loads the shotguns' tubes.
  r.add<barrelS>();
  r.add<triggerS>();
  r.add<DragObject>();
}

}  // namespace gb
