// screens.h: what the headless runner needs to know to play the game's
// screens as a player would: the names of the loading screen's Continue
// button, of the menu's play button and of the carousel's arrows and
// picture and of the extra-models page; where the weapon carousel stands;
// and whether the gun stage has bound its action buttons to a weapon. The
// runner's steps "continue", "pick" and "pick-model" use it through the
// game's description (game_description.h).
#pragma once

#include <string>
#include <vector>

#include "scene/game.h"

namespace gb::screens {

inline constexpr const char* kContinueButton = "ContinueBtn";
inline constexpr const char* kPlayButton = "btn_Play";
inline constexpr const char* kCarouselPage = "Panel_main-menu2";
inline constexpr const char* kNextArrow = "btn_next";
inline constexpr const char* kPrevArrow = "btn_prev";
inline constexpr const char* kPicture = "btn_Oruzje";
inline constexpr const char* kModelsButton = "btn_Models";
inline constexpr const char* kModelsPage = "PanelModels";

// The carousel as a driver sees it (the weapon count is the weapon table's).
using Carousel = scene::GameScreens::Carousel;
Carousel carousel(scene::World& w);

// The menu position that shows `weapon` (-1 when the weapon order has none).
int position_of(int weapon);

// The extra models listed on their page (the page's entries, in order), and
// the path of the entry that opens `name` (empty when none does).
std::vector<std::string> model_names(scene::World& w);
std::string model_entry(scene::World& w, const std::string& name);

// The gun stage is showing and its fire button is bound to a part of the
// created weapon.
bool stage_ready(scene::World& w);

}  // namespace gb::screens
