// revolver_family.cpp: the revolver's script classes, for the game's registry.
#include "scene/script_class.h"
#include "weapons/revolver/DragObjRev.h"
#include "weapons/revolver/Spinning.h"
#include "weapons/revolver/backtriger.h"
#include "weapons/revolver/chamber3d.h"
#include "weapons/revolver/guncontrol.h"
#include "weapons/revolver/gunempty.h"
#include "weapons/revolver/lockSC.h"
#include "weapons/revolver/trigerscript.h"

namespace gb {

// Adds the revolver's script classes to the registry it is given, one line for each class, so a
// new script of this family needs both its include above and its own line here.
void register_revolver_family(scene::ScriptRegistry& r) {
  r.add<guncontrol>();
  r.add<trigerscript>();
  r.add<backtriger>();
  r.add<Spinning>();
  r.add<lockSC>();
  r.add<chamber3d>();
  r.add<DragObjRev>();
  r.add<gunempty>();
}

}  // namespace gb
