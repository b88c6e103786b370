// game_scripts.h: the registry of every script class of the game. Each
// subsystem adds its classes here, so a scene or template can name them.
#pragma once

#include "scene/script_class.h"

namespace gb {

void register_game_scripts(scene::ScriptRegistry& registry);

// The registry with every game script, built once.
const scene::ScriptRegistry& game_scripts();

}  // namespace gb
