// muzzle_family.cpp: the muzzle-loader and launcher scripts, by weapon.
#include "scene/script_class.h"
#include "weapons/muzzle/DragObject.h"
#include "weapons/muzzle/barrelS.h"
#include "weapons/muzzle/granade_script.h"
#include "weapons/muzzle/m203_reload.h"
#include "weapons/muzzle/triggerS.h"
#include "weapons/muzzle/trigger_script_m203.h"

namespace gb {

void register_muzzle_family(scene::ScriptRegistry& r) {
  // Break-action launcher; DragObject also loads the shotguns' tubes.
  r.add<barrelS>();
  r.add<triggerS>();
  r.add<DragObject>();
  // Underbarrel grenade launcher.
  r.add<m203_reload>();
  r.add<trigger_script_m203>();
  r.add<granade_script>();
}

}  // namespace gb
