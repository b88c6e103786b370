// shotgun_scripts.cpp: the pump and lever action, the trigger, the safety
// lever and the hammer.
#include "weapons/shotgun/shotgun_scripts.h"

#include "weapons/shotgun/gizmoShotgun.h"
#include "weapons/shotgun/orozShotgun.h"
#include "weapons/shotgun/shotguntrigger.h"
#include "weapons/shotgun/swipeLockShotgun.h"

namespace gb {

void register_shotgun_scripts(scene::ScriptRegistry& r) {
  r.add<gizmoShotgun>();
  r.add<shotguntrigger>();
  r.add<swipeLockShotgun>();
  r.add<orozShotgun>();
}

}  // namespace gb
