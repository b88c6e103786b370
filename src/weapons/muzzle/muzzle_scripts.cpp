// muzzle_scripts.cpp: the muzzle-loader and launcher scripts, by weapon.
#include "weapons/muzzle/muzzle_scripts.h"

#include "weapons/muzzle/DragObject.h"
#include "weapons/muzzle/barrelS.h"
#include "weapons/muzzle/triggerS.h"

namespace gb {

void register_muzzle_scripts(scene::ScriptRegistry& r) {
  // Break-action launcher; DragObject also loads the shotguns' tubes.
  r.add<barrelS>();
  r.add<triggerS>();
  r.add<DragObject>();
}

}  // namespace gb
