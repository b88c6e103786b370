// muzzle_scripts.h: registers the muzzle-loader and launcher scripts.
#pragma once

#include "scene/script_class.h"

namespace gb {

void register_muzzle_scripts(scene::ScriptRegistry& r);

}  // namespace gb
