// game_scripts.cpp: registers the game's script classes, subsystem by subsystem.
#include "game/game_scripts.h"

#include "game/demo_pistol.h"
#include "menus/Panel_Main_Menu2.h"
#include "menus/TextManager.h"
#include "menus/extra_models.h"
#include "menus/_swipe.h"
#include "menus/help.h"
#include "menus/showTips.h"
#include "menus/tx_LOC.h"
#include "promo/BannerDownloader.h"
#include "promo/BannerDownloader1.h"
#include "promo/_banner.h"
#include "promo/_banner1.h"
#include "promo/_banner2.h"
#include "promo/_bannerURL.h"
#include "promo/banerUrl.h"
#include "promo/banerUrl1.h"
#include "shell/GameModeSelection.h"
#include "shell/LevelAsyncLoading.h"
#include "shell/_initScript_globalVar.h"
#include "shell/save_load_GlobalSettings.h"
#include "shell/settings_probe.h"
#include "shell/sli_slow_tools.h"
#include "shell/start_init.h"
#include "stage/main_init.h"
#include "stage/_toolScript.h"
#include "stage/_toolScript_ButtonsReflection.h"
#include "stage/main_panel_gun_menu.h"
#include "stage/panel_switch.h"
#include "stage/placeholder_part.h"
#include "stage/DeviceCamera.h"
#include "stage/PanelUp.h"
#include "stage/SW_629_eff.h"
#include "stage/Unisti.h"
#include "stage/_ResizeSprite.h"
#include "stage/_drag.h"
#include "stage/_rotate.h"
#include "stage/btn_Zoom.h"
#include "stage/bullet_des_script.h"
#include "stage/cev.h"
#include "stage/gunshake.h"
#include "stage/mirror.h"
#include "stage/okreniSvetlo.h"
#include "stage/orient.h"
#include "stage/particleSize.h"
#include "stage/shakeAnimScr.h"
#include "stage/shakeRotate.h"
#include "stage/smoothdump.h"
#include "stage/swingRing.h"
#include "stage/testEff.h"
#include "stage/zoomsmooth.h"
#include "weapons/families.h"

namespace gb {

// Collects the game's script classes into one registry, which game_description() puts in the
// game's record. register_game_scripts() adds them to the registry it is given; game_scripts()
// runs it once on a local registry and keeps the result. Classes are listed one by one here,
// except the weapon families, which go in through register_weapon_families(). A new class needs
// its header included above and its own add line.
void register_game_scripts(scene::ScriptRegistry& r) {
  r.add<demo_pistol>();
  // Application shell: stored settings, shot effects, camera flash.
  r.add<_initScript_globalVar>();
  r.add<save_load_GlobalSettings>();
  r.add<sli_slow_tools>();
  r.add<start_init>();
  r.add<settings_probe>();
  // Application shell: loading screen and rewarded-video state.
  r.add<LevelAsyncLoading>();
  // game_description.cpp names GameModeSelection as text to receive the reward-video answers, so a
  // rename has to reach that string too.
  r.add<GameModeSelection>();
  // Menus: weapon carousel, tips, help hints and texts.
  r.add<Panel_Main_Menu2>();
  // screens.cpp finds the page by this type to list the extra models; with no such script it
  // reports none.
  r.add<extra_models>();
  r.add<_swipe>();
  r.add<showTips>();
  r.add<help>();
  r.add<tx_LOC>();
  r.add<TextManager>();
  // Gun stage.
  r.add<main_init>();
  r.add<_toolScript>();
  // stage_ready() looks for this script on the stage's button and reads its target to tell whether
  // the button is bound.
  r.add<_toolScript_ButtonsReflection>();
  r.add<main_panel_gun_menu>();
  r.add<panel_switch>();
  r.add<placeholder_part>();
  // Gun stage: view controls, device adaptation, tilt and small effects.
  r.add<DeviceCamera>();
  r.add<PanelUp>();
  r.add<SW_629_eff>();
  r.add<Unisti>();
  r.add<_ResizeSprite>();
  r.add<_drag>();
  r.add<_rotate>();
  r.add<btn_Zoom>();
  r.add<bullet_des_script>();
  r.add<cev>();
  r.add<gunshake>();
  r.add<mirror>();
  r.add<okreniSvetlo>();
  r.add<orient>();
  r.add<particleSize>();
  r.add<shakeAnimScr>();
  r.add<shakeRotate>();
  r.add<smoothdump>();
  r.add<swingRing>();
  r.add<testEff>();
  r.add<zoomsmooth>();
  // Weapon families: their scripts and their gun-stage hooks.
  register_weapon_families(r);
  // Cross-promotion banners.
  r.add<_banner2>();
  r.add<_banner>();
  r.add<_banner1>();
  // The numbered name is a class of its own with its own header, so neither line can stand in for
  // the other.
  r.add<BannerDownloader>();
  r.add<BannerDownloader1>();
  r.add<_bannerURL>();
  r.add<banerUrl>();
  r.add<banerUrl1>();
}

const scene::ScriptRegistry& game_scripts() {
  // The initialiser runs on the first call, and C++ makes concurrent first calls wait for it.
  // Callers get a const reference, so they cannot add classes through it.
  static const scene::ScriptRegistry registry = [] {
    scene::ScriptRegistry r;
    register_game_scripts(r);
    return r;
  }();
  return registry;
}

}  // namespace gb
