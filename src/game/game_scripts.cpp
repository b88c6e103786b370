// game_scripts.cpp: registers the game's script classes, subsystem by subsystem.
#include "game/game_scripts.h"

#include "game/demo_pistol.h"

namespace gb {

void register_game_scripts(scene::ScriptRegistry& r) {
  r.add<demo_pistol>();
}

const scene::ScriptRegistry& game_scripts() {
  static const scene::ScriptRegistry registry = [] {
    scene::ScriptRegistry r;
    register_game_scripts(r);
    return r;
  }();
  return registry;
}

}  // namespace gb
