// game.h: the description of a game as the backends see it, made by the game
// and handed to a backend by the program's entry point: the script classes,
// the scene a run starts in, which script class receives each host answer,
// and the names and probes a test driver needs to play the game's screens.
// The backends know the game only through it.
#pragma once

#include <string>
#include <vector>

namespace scene {

class ScriptRegistry;
class World;

// A host answer ("method") goes to the active object carrying `script_class`,
// or to the object named `object` when none does.
struct HostReceiver {
  const char* method;
  const char* script_class;
  const char* object;
};

// What a driver needs to go through the game's screens as a player would.
struct GameScreens {
  const char* continue_button = "";  // the loading screen's Continue button
  const char* play_button = "";      // opens the weapon carousel
  const char* carousel_page = "";    // the carousel's page (it slides in)
  const char* next_arrow = "";
  const char* prev_arrow = "";
  const char* picture = "";          // the weapon picture: tapping it picks
  const char* models_button = "";    // opens the extra-models page
  int weapons = 0;                   // weapon indices are 0 .. weapons - 1

  struct Carousel {
    bool showing = false;    // the carousel page is active
    bool more_page = false;  // the more-weapons page shows instead of a weapon
    int position = 0;        // the menu position (at an end on the more-weapons page)
    int weapon = 0;          // the weapon index the weapon order puts there
    int last = 0;            // the last reachable position
    bool locked = false;     // the position is locked
  };
  Carousel (*carousel)(World& w) = nullptr;
  // The menu position that shows `weapon` (-1 when none does).
  int (*position_of)(int weapon) = nullptr;
  // The extra models their page lists, in order, and the path of the entry
  // that opens `name` (empty when none does).
  std::vector<std::string> (*model_names)(World& w) = nullptr;
  std::string (*model_entry)(World& w, const std::string& name) = nullptr;
  // The gun stage shows and its buttons are bound to the created weapon.
  bool (*stage_ready)(World& w) = nullptr;
};

struct Game {
  const ScriptRegistry* scripts = nullptr;
  // The scene a run starts in: the first of these that the resources hold
  // (a headless run takes the first one as it is).
  std::vector<std::string> first_scenes;
  // Taken when the resources hold none of first_scenes.
  std::string fallback_scene;
  std::vector<HostReceiver> host_receivers;
  GameScreens screens;
};

}  // namespace scene
