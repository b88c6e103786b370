// families.h: registers every weapon family: its script classes and its
// gun-stage hooks (stage/weapon_hooks.h).
#pragma once

#include "scene/script_class.h"

namespace gb {

void register_weapon_families(scene::ScriptRegistry& registry);

}  // namespace gb
