// muzzle_family.cpp: the muzzle-loader and launcher scripts, by weapon.
#include "scene/script_class.h"
#include "weapons/muzzle/DragBall.h"
#include "weapons/muzzle/DragBarut.h"
#include "weapons/muzzle/DragCap.h"
#include "weapons/muzzle/DragObject.h"
#include "weapons/muzzle/backtrigger_f.h"
#include "weapons/muzzle/bullet_in_f.h"
#include "weapons/muzzle/kundak.h"
#include "weapons/muzzle/orozFlint.h"
#include "weapons/muzzle/rifleRotate.h"
#include "weapons/muzzle/rod_f.h"
#include "weapons/muzzle/sipkaFlint.h"
#include "weapons/muzzle/triggerFlint.h"
#include "weapons/muzzle/trigger_script_f.h"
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
  // Percussion musket: firing, turning, the stock part, and the charge.
  r.add<triggerFlint>();
  r.add<orozFlint>();
  r.add<rifleRotate>();
  r.add<kundak>();
  r.add<DragBarut>();
  r.add<DragBall>();
  r.add<DragCap>();
  r.add<sipkaFlint>();
  // Early flintlock.
  r.add<trigger_script_f>();
  r.add<backtrigger_f>();
  r.add<rod_f>();
  r.add<bullet_in_f>();
}

}  // namespace gb
