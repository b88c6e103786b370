// shotgun_family.cpp: the shotgun's script classes and its stage hooks: the
// flags a shotgun shown after another must not inherit (its safety left on,
// a finger left on a part or the trigger held when the stage was left), and
// the safety lever's zoom lock.
#include "scene/object.h"
#include "scene/script_class.h"
#include "stage/weapon_hooks.h"
#include "weapons/shotgun/gizmoShotgun.h"
#include "weapons/shotgun/orozShotgun.h"
#include "weapons/shotgun/shotguntrigger.h"
#include "weapons/shotgun/swipeLockShotgun.h"

namespace gb {

namespace {

// The trigger reads the safety and the fingers on the action and the lever;
// a shotgun without a safety lever never resets them itself. A trigger held
// when the stage was left never saw its release.
void reset_at_creation() {
  swipeLockShotgun::locked = false;
  swipeLockShotgun::prstDole = false;
  gizmoShotgun::prstDole = false;
  shotguntrigger::pressed = false;
}

bool zoom_step(scene::GameObject& lock) {
  const swipeLockShotgun* s = lock.get<swipeLockShotgun>();
  return s && s->zoomLock;
}

}  // namespace

void register_shotgun_family(scene::ScriptRegistry& r) {
  r.add<gizmoShotgun>();
  r.add<shotguntrigger>();
  r.add<swipeLockShotgun>();
  r.add<orozShotgun>();
  weapon_hooks::add({"shotgun", &reset_at_creation, &zoom_step});
}

}  // namespace gb
