// generic_family.cpp: the generic firearm's script classes and its stage
// hooks: the trigger's held-open flag cleared at each weapon creation, and
// the selector's zoom lock.
#include "scene/object.h"
#include "scene/script_class.h"
#include "stage/weapon_hooks.h"
#include "weapons/generic/CaureRif.h"
#include "weapons/generic/MeciRif.h"
#include "weapons/generic/bulletsNo.h"
#include "weapons/generic/clip_scriptN.h"
#include "weapons/generic/gizmo.h"
#include "weapons/generic/gunstock.h"
#include "weapons/generic/mguntrigger.h"
#include "weapons/generic/orozS.h"
#include "weapons/generic/pozoviSarzer.h"
#include "weapons/generic/setTrigger.h"
#include "weapons/generic/swipeHoriz.h"

namespace gb {

namespace {

// The break-action hammer (orozS) refuses to cock while the trigger's
// held-open flag is set, and a weapon without this trigger would never
// clear it.
void reset_at_creation() { mguntrigger::zadnjiMetak = false; }

// The selector re-centres the weapon at each zoom step while it holds the zoom.
bool zoom_step(scene::GameObject& lock) {
  const swipeHoriz* s = lock.get<swipeHoriz>();
  return s && s->zoomLock;
}

}  // namespace

void register_generic_family(scene::ScriptRegistry& r) {
  r.add<mguntrigger>();
  r.add<clip_scriptN>();
  r.add<bulletsNo>();
  r.add<pozoviSarzer>();
  r.add<gizmo>();
  r.add<swipeHoriz>();
  r.add<orozS>();
  r.add<setTrigger>();
  r.add<CaureRif>();
  r.add<MeciRif>();
  r.add<gunstock>();
  weapon_hooks::add({"generic", &reset_at_creation, &zoom_step});
}

}  // namespace gb
