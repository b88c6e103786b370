// menu_screen_link.h: the gun stage's calls into the menu screen. The menu
// screen's controller (start_init) is reached directly; the weapon carousel
// (Panel_Main_Menu2) by its registered class and message names, so that the
// stage builds and runs while the carousel is not in the tree. A call whose
// receiver is not there does nothing.
#pragma once

namespace scene {
class World;
}

namespace gb::menu_screen {

// The carousel's page and class.
inline constexpr const char* kCarouselPage = "Panel_main-menu2";
inline constexpr const char* kCarouselClass = "Panel_Main_Menu2";

// The gun stage is showing: the menu screen's "menu screen is active" flag
// (start_init::menuScene) goes off.
void stage_entered();
// Panel_Main_Menu2.CheckIfVideoAvailable, on the carousel's script whether
// its page is shown or not.
void check_video_available(scene::World& w);
// Back from the gun stage by the Back key: the menu controller's carousel
// page (start_init's PanelMenu2, else the object "Panel_main-menu2") is shown
// and the carousel hides its first menu page (Panel_Main_Menu2.sakri_Menu1).
void show_carousel_page(scene::World& w);

}  // namespace gb::menu_screen
