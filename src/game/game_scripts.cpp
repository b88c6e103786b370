// game_scripts.cpp: registers the game's script classes, subsystem by subsystem.
#include "game/game_scripts.h"

#include "game/demo_pistol.h"
#include "shell/_initScript_globalVar.h"
#include "shell/save_load_GlobalSettings.h"
#include "shell/settings_probe.h"
#include "shell/sli_slow_tools.h"
#include "shell/start_init.h"
#include "stage/main_init.h"

namespace gb {

void register_game_scripts(scene::ScriptRegistry& r) {
  r.add<demo_pistol>();
  // Application shell: stored settings, shot effects, camera flash.
  r.add<_initScript_globalVar>();
  r.add<save_load_GlobalSettings>();
  r.add<sli_slow_tools>();
  r.add<start_init>();
  r.add<settings_probe>();
  // Gun stage.
  r.add<main_init>();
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
