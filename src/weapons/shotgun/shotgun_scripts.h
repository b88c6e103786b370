// shotgun_scripts.h: registers the shotgun family's scripts.
#pragma once

#include "scene/script_class.h"

namespace gb {

void register_shotgun_scripts(scene::ScriptRegistry& r);

}  // namespace gb
