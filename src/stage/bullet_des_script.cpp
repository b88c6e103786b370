// bullet_des_script.cpp: self-removal on an animation event.
#include "stage/bullet_des_script.h"

#include "scene/object.h"
#include "scene/world.h"

namespace gb {

void bullet_des_script::UnistiME() { world().destroy(&object()); }

}  // namespace gb
