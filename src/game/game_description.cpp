// game_description.cpp: the game's description for the backends.
#include "game/game_description.h"

#include "game/game_scripts.h"
#include "game/screens.h"
#include "shell/host_methods.h"
#include "stage/weapon_table.h"

namespace gb {

namespace {

// Fills one scene::Game record with the scripts, scenes, host receivers and screen hooks, and
// shares it read-only. make() runs once, on the first game_description() call, and pulls in the
// script registry on the way. These class names are plain text, so the compiler does not notice
// when a script class is renamed.
constexpr const char* kRewardClass = "GameModeSelection";
constexpr const char* kLoadingClass = "LevelAsyncLoading";

scene::Game make() {
  scene::Game g;
  g.scripts = &game_scripts();
  g.first_scenes = {"loading", "main"};
  g.fallback_scene = "demo";
  g.host_receivers = {
      {host::kCameraPermissionAnswer, host::kGlobalVarObject, host::kGlobalVarObject},
      {host::kRewardVideoStatus, kRewardClass, kRewardClass},
      {host::kRewardVideoWatched, kRewardClass, kRewardClass},
      {host::kRewardVideoAborted, kRewardClass, kRewardClass},
      {host::kContinueLoading, kLoadingClass, kLoadingClass},
  };
  // A reference, so the assignments below land in g itself.
  scene::GameScreens& s = g.screens;
  s.continue_button = screens::kContinueButton;
  s.play_button = screens::kPlayButton;
  s.carousel_page = screens::kCarouselPage;
  s.next_arrow = screens::kNextArrow;
  s.prev_arrow = screens::kPrevArrow;
  s.picture = screens::kPicture;
  s.models_button = screens::kModelsButton;
  s.weapons = static_cast<int>(weapon_table::kWeapons);
  s.carousel = &screens::carousel;
  s.position_of = &screens::position_of;
  s.model_names = &screens::model_names;
  s.model_entry = &screens::model_entry;
  s.stage_ready = &screens::stage_ready;
  return g;
}

}  // namespace

const scene::Game& game_description() {
  // A function static, so the returned reference stays valid until the program exits.
  static const scene::Game game = make();
  return game;
}

}  // namespace gb
