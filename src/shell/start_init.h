// start_init.h: the menu screen's controller on "_init_menu" (under the menu
// screen's group "Init1"). It runs the first-run settings touch-up, the menu
// music, the Back key of the menu screen and its panels, the menu-side
// advertising, rating and sharing calls to the host, the rating reminder on
// the fifth return to the menu, and the camera-flash setting: its two
// checkmarks, the check run 1 s after the controller loads, and the toggle
// tap that turns the flash on or off or asks the host for permission. Other
// scripts reach the checkmarks through `Instance`.
#pragma once

#include <string>

#include "scene/ref.h"
#include "scene/resources_types.h"
#include "scene/routine.h"
#include "scene/script_class.h"

namespace gb {

class start_init : public scene::Script {
 public:
  static constexpr const char* kName = "start_init";
  static void describe(scene::ScriptClass<start_init>& c) {
    c.field("check1", &start_init::check1)
        .field("check2", &start_init::check2)
        .field("PanelEXIT", &start_init::PanelEXIT)
        .field("PanelINFO", &start_init::PanelINFO)
        .field("PanelModels", &start_init::PanelModels)
        .field("PanelMediaMenu", &start_init::PanelMediaMenu)
        .field("PanelSettings", &start_init::PanelSettings)
        .field("PanelMenu2", &start_init::PanelMenu2)
        .field("freeOffers", &start_init::freeOffers)
        .field("rateMenu", &start_init::rateMenu)
        .field("btn_Short", &start_init::btn_Short)
        .field("btn_Long", &start_init::btn_Long)
        .message("provereZaFlash", &start_init::provereZaFlash)
        .message("AskForCameraPremission", &start_init::AskForCameraPremission)
        .message("init_obj_after_settings", &start_init::init_obj_after_settings)
        .message("rate_Adroid", &start_init::rate_Adroid)
        .message("share_Adroid", &start_init::share_Adroid)
        .message("MoreGames", &start_init::MoreGames)
        .message("exitApp", &start_init::exitApp)
        .message("playShort", &start_init::playShort)
        .message("playLong", &start_init::playLong)
        .message("Otvori_URL", &start_init::Otvori_URL)
        .message("ShowBanner", &start_init::ShowBanner)
        .message("ShowBanner2", &start_init::ShowBanner2)
        .statics([] {
          Instance = nullptr;
          FlashTurnedOn = 0;
          hasCameraPremission = false;
          interstActive = true;
          menuScene = false;
        });
  }

  static constexpr const char* kObjectName = "_init_menu";
  static constexpr const char* kFirstPage = "Panel_main-menu1";
  static constexpr const char* kCarouselPage = "Panel_main-menu2";
  // Animator parameter of both menu pages: true shows the page, false
  // slides it away.
  static constexpr const char* kPageShown = "isHidden";
  static constexpr float kMusicCheckSeconds = 2.5f;
  // The music rises from silence to its source's volume over this long.
  static constexpr float kMusicFadeSeconds = 3.0f;
  static constexpr float kBannerDelay = 0.1f;
  // The host's rating reminder comes when the menu screen has been shown
  // this many times since the controller started (the fifth return).
  static constexpr int kRateOnBackAfter = 4;

  // The checkmarks of the two flash toggles: shown exactly while the flash
  // setting is on.
  scene::Ref check1, check2;
  // Panels of the menu screen; PanelMenu2 is the weapon carousel's page,
  // rateMenu the rating prompt, freeOffers the unlock offer, PanelModels the
  // extra-models page.
  scene::Ref PanelEXIT, PanelINFO, PanelMediaMenu, PanelSettings, PanelMenu2, freeOffers, rateMenu, PanelModels;
  // The two button sounds.
  scene::AudioClipPtr btn_Short, btn_Long;

  // Times the menu screen has been shown since the controller started.
  int P = 0;
  // The host's rating reminder has been asked for in this run.
  bool RateOnBackCalled = false;

  // The first controller loaded.
  static inline scene::CRef<start_init> Instance;
  // The flash setting in memory: 0 off, 1 on (mirrors "FlashUkljucen").
  static inline int FlashTurnedOn = 0;
  // The host has reported camera permission.
  static inline bool hasCameraPremission = false;
  // True from the start; set again when the controller starts.
  static inline bool interstActive = true;
  // The menu screen is the screen showing: set when it is shown, cleared
  // when it is hidden and by the gun stage.
  static inline bool menuScene = false;

  void on_load() override;
  void on_start() override;
  void on_enable() override;
  void on_disable() override;
  void update() override;

  // Menu-screen check: reads the setting, asks the host for the permission,
  // and forces the setting off without it.
  void provereZaFlash();
  // Flash toggle tapped (bound on the menu's first page).
  void AskForCameraPremission();
  // What a tap on either flash toggle does: flips the setting with the
  // permission, else asks the host for it.
  static void ask_camera_permission();
  // The settings panel closed: the music check runs again.
  void init_obj_after_settings();

  // Buttons.
  void rate_Adroid();
  void share_Adroid();
  void MoreGames();
  void exitApp();
  void playShort();
  void playLong();
  // Opens a web address in the browser (through the host).
  void Otvori_URL(std::string url);
  scene::Routine ShowBanner();  // after kBannerDelay
  void ShowBanner2();           // at once

  // The Back key of the menu screen.
  void back_key();

  // Asks the host for its rating reminder and reports it to analytics.
  static void RateOnBack();
  // Reports an analytics event through "FlurryCall".
  static void FlurrySingle(const std::string& event);
  // Reports an analytics event through the host method `method`. A failing
  // host is logged as a warning and never raised: a report never stops what
  // the player did (opening a weapon, unlocking one, following a banner).
  static void report_event(const char* method, const std::string& event);
  // Opens `url` through the host's "OpenURL"; logged and skipped without a
  // host or with an empty address.
  static void open_url(const std::string& url);

  // Shows or hides both checkmarks of `Instance` (nothing without one).
  static void show_checkmarks(bool on);
  // FlashTurnedOn = value, stored and flushed.
  static void store_flash(int value);
  // Stored "FlashUkljucen" (default 0).
  static int stored_flash();
  // Applies a remembered permission to the stored setting: with permission 1
  // shows and 0 hides the checkmarks (other values leave them); without it the
  // checkmarks go and the setting is stored as 0.
  static void apply_flash_setting();

 private:
  scene::Routine MenuMusicOn();
  scene::Routine FadeMusicIn();
  float musicVolume_ = -1;  // the music source's own volume, taken before its first fade
  scene::Routine actZombieBtn();
  void play_clip(const scene::AudioClipPtr& clip);
};

}  // namespace gb
