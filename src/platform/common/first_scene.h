// first_scene.h: the scene a desktop or browser run starts in: the first of
// the game's first scenes that the resources folder holds (scenes/NAME.json),
// else the game's fallback scene.
#pragma once

#include <string>

#include "scene/game.h"

namespace platform {

std::string first_scene(const scene::Game& game, const std::string& resources);

}  // namespace platform
