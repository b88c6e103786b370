// Panel_Main_Menu2.h: the weapon carousel, the menu screen's second page
// "Panel_main-menu2". One menu position at a time (0..26) with the picture,
// name and description of the weapon the weapon order puts there; arrows and
// swipes on the picture step through the positions, with the more-weapons
// page one step past either end; a tap on the picture opens the gun stage
// with that weapon. Positions above 16 are locked until a rewarded video has
// been watched for them: the offer button then shows, and the unlock offer
// with its video flow. The same script runs the rating prompt, the like,
// share and rate buttons and the switches between the two menu pages.
#pragma once

#include <string>
#include <vector>

#include "scene/ref.h"
#include "scene/resources_types.h"
#include "scene/routine.h"
#include "scene/script_class.h"
#include "stage/weapon_table.h"

namespace scene {
class World;
}

namespace gb {

class Panel_Main_Menu2 : public scene::Script {
 public:
  static constexpr const char* kName = "Panel_Main_Menu2";
  static void describe(scene::ScriptClass<Panel_Main_Menu2>& c) {
    c.field("Menu_Oruzja", &Panel_Main_Menu2::Menu_Oruzja)
        .field("Init1", &Panel_Main_Menu2::Init1)
        .field("InitMenu", &Panel_Main_Menu2::InitMenu)
        .field("InitMain", &Panel_Main_Menu2::InitMain)
        .field("InitMenuMain", &Panel_Main_Menu2::InitMenuMain)
        .field("SelWeap", &Panel_Main_Menu2::SelWeap)
        .field("Panel", &Panel_Main_Menu2::Panel)
        .field("MoreWeap", &Panel_Main_Menu2::MoreWeap)
        .field("rateMenu", &Panel_Main_Menu2::rateMenu)
        .field("freeOffers", &Panel_Main_Menu2::freeOffers)
        .field("freeOffersButton", &Panel_Main_Menu2::freeOffersButton)
        .field("offerVideo", &Panel_Main_Menu2::offerVideo)
        .field("NoVideo", &Panel_Main_Menu2::NoVideo)
        .field("offerRate", &Panel_Main_Menu2::offerRate)
        .message("nextWPN", &Panel_Main_Menu2::nextWPN)
        .message("prevWPN", &Panel_Main_Menu2::prevWPN)
        .message("btn_Oruzje", &Panel_Main_Menu2::btn_Oruzje)
        .message("ShowOffers", &Panel_Main_Menu2::ShowOffers)
        .message("ShowVideoAd", &Panel_Main_Menu2::ShowVideoAd)
        .message("LikeUs", &Panel_Main_Menu2::LikeUs)
        .message("share_Adroid", &Panel_Main_Menu2::share_Adroid)
        .message("Rate", &Panel_Main_Menu2::Rate)
        .message("RateLater", &Panel_Main_Menu2::RateLater)
        .message("DontRate", &Panel_Main_Menu2::DontRate)
        .message("prikazi_Menu1", &Panel_Main_Menu2::prikazi_Menu1)
        .message("sakri_Menu1", &Panel_Main_Menu2::sakri_Menu1)
        .message("sakri_Menu2", &Panel_Main_Menu2::sakri_Menu2)
        .message("CheckIfVideoAvailable", &Panel_Main_Menu2::CheckIfVideoAvailable)
        .message("Unlock", &Panel_Main_Menu2::Unlock)
        .statics([] {
          Instance = nullptr;
          pozicija = 0;
          pozicija_vr = 0;
          offerPozicija = -1;
        });
  }

  static constexpr int kPositions = static_cast<int>(weapon_table::kWeapons);
  // Positions above this one are locked until unlocked.
  static constexpr int kLastFreePosition = 16;
  // A swipe longer than this (pixels) on the picture steps instead of picking.
  static constexpr float kSwipeSteps = 100;
  static constexpr float kPickDelay = 0.3f;       // page hides, then the stage opens
  static constexpr float kPageHideDelay = 0.1f;   // sakri_Menu2
  static constexpr float kPageSwitchDelay = 0.01f;  // more-weapons page flag
  static constexpr float kOfferButtonDelay = 1.0f;  // after an unlock
  // A step slides the page it shows in from the side it comes from, this
  // far (canvas units) and this long (real seconds), easing to its place.
  static constexpr float kStepSlide = 260;
  static constexpr float kStepSeconds = 0.2f;
  static constexpr const char* kPicture = "btn_Oruzje";
  static constexpr const char* kNameLabel = "gun_name";
  static constexpr const char* kDescription = "txt_description";
  static constexpr const char* kFirstPage = "Panel_main-menu1";
  static constexpr const char* kMenuController = "_init_menu";
  // Animator parameter of both menu pages: true shows the page, false
  // slides it away.
  static constexpr const char* kPageShown = "isHidden";
  static constexpr const char* kPickEvent = "Oruzje_klik:";
  static constexpr const char* kVideoEvent = "Reward_Video ";
  static constexpr const char* kUnlockEvent = "OdgledanReward ";

  // Carousel pictures, by weapon index.
  std::vector<scene::SpritePtr> Menu_Oruzja;
  // The picture button, found by name when the page is shown.
  scene::Ref oruzje;
  // The object groups of the two screens.
  scene::Ref Init1, InitMenu, InitMain, InitMenuMain;
  // The weapon page's objects and the more-weapons page.
  scene::Ref SelWeap, Panel, MoreWeap;
  // The rating prompt; the unlock offer, its button, its video and
  // no-video parts; the rate offer.
  scene::Ref rateMenu, freeOffers, freeOffersButton, offerVideo, NoVideo, offerRate;

  // The more-weapons page is showing.
  bool active = false;
  // Analytics text of the last unlock.
  std::string kojeOruzje;

  // The script loaded last.
  static inline scene::CRef<Panel_Main_Menu2> Instance;
  // The menu position (0..26) and the weapon index shown there.
  static inline int pozicija = 0;
  static inline int pozicija_vr = 0;
  // The position the unlock offer's video was asked for (-1: none).
  static inline int offerPozicija = -1;

  void on_load() override;
  void on_start() override;
  void on_enable() override;

  // Arrows.
  void nextWPN();
  void prevWPN();
  // The picture: a tap opens the gun stage, a swipe steps.
  scene::Routine btn_Oruzje();
  // The offer button, the video offer, the host's "watched" answer.
  void ShowOffers();
  void ShowVideoAd();
  void Unlock();
  // Asks the host for a rewarded video unless one is known to be ready.
  void CheckIfVideoAvailable();
  // Like, share, rate and the rating prompt's answers.
  void LikeUs();
  void share_Adroid();
  void Rate();
  void RateLater();
  void DontRate();
  // Menu pages.
  void prikazi_Menu1();
  void sakri_Menu1();
  scene::Routine sakri_Menu2();
  // The weapon (or the more-weapons page) coming in after a step.
  scene::Routine slide_in(scene::Ref page, float from);
  scene::GameObject* active_page();
  scene::RoutineId sliding_;
  scene::Ref slid_;

  // A position is locked above 16 until "weaponUnlocked<p>" is 1.
  static bool locked(scene::World& w, int position);
  // The carousel script: Instance, else the first one in the world.
  static Panel_Main_Menu2* find(scene::World& w);
  // The weapon's display name (empty outside 0..26).
  static std::string weapon_name(int weapon);

 private:
  void step(bool forward);
  void show_labels();
  void show_picture();
  void show_offer_button();
  void set_page_shown(scene::GameObject* page, bool shown);
  scene::Routine set_active_later(bool value);
  scene::Routine offer_button_later();
};

}  // namespace gb
