// game_description.h: this game as the backends see it (scene/game.h): every
// script class, the loading scene first, the receivers of the host's answers
// and the screens the test driver plays. The entry points hand it to their
// backend.
#pragma once

#include "scene/game.h"

namespace gb {

const scene::Game& game_description();

}  // namespace gb
