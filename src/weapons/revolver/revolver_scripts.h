// revolver_scripts.h: registers the revolver's script classes.
#pragma once

#include "scene/script_class.h"

namespace gb {

void register_revolver_scripts(scene::ScriptRegistry& r);

}  // namespace gb
