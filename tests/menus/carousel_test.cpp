// carousel_test.cpp: the weapon carousel in the real loading and main
// scenes, played through the runner's driver as a player would: both ends
// with the more-weapons page, a locked position and its unlock by a watched
// rewarded video (kept for the position the video was asked for), a swipe on
// the picture against a tap, the rating prompt, like and share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_description.h"
#include "menus/Panel_Main_Menu2.h"
#include "menus/social_page.h"
#include "platform/headless/headless_app.h"
#include "platform/headless/hit_test.h"
#include "platform/headless/test_driver.h"
#include "scene/host.h"
#include "scene/input.h"
#include "scene/log.h"
#include "scene/object.h"
#include "scene/prefs.h"
#include "scene/world.h"
#include "shell/GameModeSelection.h"
#include "shell/_initScript_globalVar.h"
#include "shell/host_methods.h"
#include "shell/pref_keys.h"
#include "shell/save_load_GlobalSettings.h"
#include "shell/stored_settings.h"

namespace gb {
namespace {

using platform::TestDriver;

platform::HeadlessOptions options() {
  platform::HeadlessOptions o;
  o.game = &gb::game_description();
  o.resources = GB_BUILD_DIR "/resources";
  o.scene = "loading";
  o.fake_http = true;
  o.echo_log = false;
  return o;
}

// Stored settings as a returning player left them, then the loading screen,
// Continue and the play button: the carousel shows the stored position.
void open_carousel(TestDriver& d, int position) {
  d.set_pref_int(pref::kMenuPosition, position);
  d.continue_loading();
  d.tap("btn_Play");
  d.wait(0.5);
}

bool active(TestDriver& d, const std::string& name) {
  scene::GameObject* o = d.world().find_any(name);
  return o && o->active_in_hierarchy();
}

std::vector<std::string> calls_of(TestDriver& d, const std::string& method) {
  std::vector<std::string> out;
  for (const scene::HostCall& c : d.host().calls())
    if (c.method == method) out.push_back(c.arg.value_or("(none)"));
  return out;
}

int stored(TestDriver& d, const std::string& key) { return d.world().prefs().get_int(key, -99); }

TEST(Carousel, OneStepPastEitherEndShowsTheMoreWeaponsPageAndTheNextGoesRound) {
  struct Step {
    const char* arrow;
    bool more_page;
    int position;
  };
  struct Case {
    const char* what;
    int start;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"forward from the last position", 26, {{"btn_next", true, 26}, {"btn_next", false, 0}, {"btn_next", false, 1}}},
      {"back from the first position", 0, {{"btn_prev", true, 0}, {"btn_prev", false, 26}, {"btn_prev", false, 25}}},
      {"turning back on the more-weapons page", 26, {{"btn_next", true, 26}, {"btn_prev", false, 26}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestDriver d(options());
    open_carousel(d, c.start);
    ASSERT_EQ(Panel_Main_Menu2::pozicija, c.start);
    for (const Step& s : c.steps) {
      SCOPED_TRACE(std::string(s.arrow) + " to " + std::to_string(s.position));
      d.tap(s.arrow);
      EXPECT_EQ(active(d, "MoreWeap"), s.more_page);
      EXPECT_EQ(active(d, "SelWeap"), !s.more_page);
      EXPECT_EQ(active(d, "Panel"), !s.more_page);
      EXPECT_EQ(Panel_Main_Menu2::pozicija, s.position);
      EXPECT_EQ(stored(d, pref::kMenuPosition), s.position);
      if (!s.more_page) {
        const int weapon = settings::weapon_at(save_load_GlobalSettings::vr_Oruzja, s.position);
        d.expect_text("gun_name", Panel_Main_Menu2::weapon_name(weapon));
      }
    }
  }
}

TEST(Carousel, Position17IsLockedUntilAWatchedVideoUnlocksIt) {
  TestDriver d(options());
  open_carousel(d, 17);
  d.expect_text("gun_name", "M9-22 Plastic");
  EXPECT_TRUE(active(d, "freeOffersButton")) << "locked: the offer button shows";
  std::string why = platform::touch_point(d.world(), "btn_Oruzje").error;
  EXPECT_NE(why.find("covered by the UI element \"freeOffersButton\""), std::string::npos) << why;

  // No video is known to be ready: the offer says so and asks the host.
  d.host().clear();
  d.tap("freeOffersButton");
  EXPECT_TRUE(active(d, "freeOffers"));
  EXPECT_TRUE(active(d, "NoVideo"));
  EXPECT_FALSE(active(d, "offerVideo"));
  EXPECT_EQ(calls_of(d, host::kHasRewardVideo), (std::vector<std::string>{""}));

  // The host has one now.
  d.host_callback("GameModeSelection", host::kRewardVideoStatus, "ima");
  d.frames(1);
  d.tap("btn_OffersClose");
  d.tap("freeOffersButton");
  EXPECT_TRUE(active(d, "offerVideo"));
  EXPECT_FALSE(active(d, "NoVideo"));

  d.host().clear();
  d.tap("offerVideo");
  EXPECT_EQ(calls_of(d, host::kShowRewardVideo), (std::vector<std::string>{""}));
  EXPECT_EQ(calls_of(d, host::kAnalyticsSingle), (std::vector<std::string>{"Reward_Video "}));
  EXPECT_TRUE(GameModeSelection::unlockWeapon);
  EXPECT_FALSE(GameModeSelection::imaRewardVideo);

  d.host().clear();
  d.host_callback("GameModeSelection", host::kRewardVideoWatched);
  d.frames(1);
  EXPECT_EQ(stored(d, settings::unlocked_key(17)), 1);
  EXPECT_FALSE(d.world().prefs().dirty()) << "the unlock is flushed";
  EXPECT_FALSE(active(d, "freeOffers"));
  EXPECT_FALSE(GameModeSelection::unlockWeapon);
  EXPECT_EQ(calls_of(d, host::kAnalyticsSingle), (std::vector<std::string>{"OdgledanReward M9-22 Plastic"}));
  d.wait(0.9);
  EXPECT_TRUE(active(d, "freeOffersButton"));
  d.wait(0.15);
  EXPECT_FALSE(active(d, "freeOffersButton")) << "gone a second after the unlock";

  // It stays unlocked; the next position is still locked.
  d.tap("btn_next");
  EXPECT_TRUE(active(d, "freeOffersButton"));
  d.tap("btn_prev");
  EXPECT_FALSE(active(d, "freeOffersButton"));
  EXPECT_TRUE(platform::touch_point(d.world(), "btn_Oruzje").error.empty());
}

TEST(Carousel, TheUnlockGoesToThePositionTheVideoWasAskedFor) {
  TestDriver d(options());
  open_carousel(d, 17);
  d.host_callback("GameModeSelection", host::kRewardVideoStatus, "ima");
  d.frames(1);
  d.tap("freeOffersButton");
  d.tap("offerVideo");
  // While the video plays the player closes the offer and steps on.
  d.back();
  EXPECT_FALSE(active(d, "freeOffers"));
  d.tap("btn_next");
  ASSERT_EQ(Panel_Main_Menu2::pozicija, 18);
  d.host_callback("GameModeSelection", host::kRewardVideoWatched);
  d.frames(1);
  EXPECT_EQ(stored(d, settings::unlocked_key(17)), 1);
  EXPECT_EQ(stored(d, settings::unlocked_key(18)), -99);
  d.wait(1.1);
  EXPECT_TRUE(active(d, "freeOffersButton")) << "position 18 is still locked";
}

TEST(Carousel, AnAbortedVideoUnlocksNothing) {
  TestDriver d(options());
  open_carousel(d, 20);
  d.host_callback("GameModeSelection", host::kRewardVideoStatus, "ima");
  d.frames(1);
  d.tap("freeOffersButton");
  d.tap("offerVideo");
  d.host_callback("GameModeSelection", host::kRewardVideoAborted);
  d.frames(1);
  d.host_callback("GameModeSelection", host::kRewardVideoWatched);
  d.frames(1);
  EXPECT_EQ(stored(d, settings::unlocked_key(20)), -99);
  EXPECT_TRUE(active(d, "freeOffers")) << "the offer stays open";
}

// A finger on the picture's centre moved `dx` pixels over four frames, then
// lifted: no still frame before the lift.
void swipe_picture(TestDriver& d, float dx) {
  platform::TouchPoint at = platform::touch_point(d.world(), "btn_Oruzje");
  ASSERT_TRUE(at.error.empty()) << at.error;
  scene::Input& in = d.world().input();
  in.touch_down(0, at.screen);
  d.app().frame();
  for (int i = 1; i <= 4; ++i) {
    in.touch_move(0, {at.screen.x + dx * static_cast<float>(i) / 4, at.screen.y});
    d.app().frame();
  }
  in.touch_up(0);
  d.app().frame();
}

TEST(Carousel, ASwipeOfMoreThan100PixelsOnThePictureStepsAndATapOpensTheGunStage) {
  struct Case {
    const char* what;
    float dx;
    int step;  // 0: the gun stage opens
  };
  const std::vector<Case> cases = {
      {"150 px to the right", 150, 1}, {"150 px to the left", -150, -1}, {"90 px is a tap", 90, 0}, {"a tap", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestDriver d(options());
    open_carousel(d, 5);
    swipe_picture(d, c.dx);
    d.frames(1);
    if (c.step != 0) {
      EXPECT_EQ(Panel_Main_Menu2::pozicija, 5 + c.step);
      d.wait(0.5);
      EXPECT_TRUE(active(d, "Panel_main-menu2"));
      EXPECT_FALSE(active(d, "InitMain"));
      continue;
    }
    EXPECT_EQ(Panel_Main_Menu2::pozicija, 5);
    d.wait(0.2);
    EXPECT_TRUE(active(d, "Init1")) << "the page slides away first";
    EXPECT_FALSE(active(d, "InitMain"));
    d.wait(0.15);
    EXPECT_TRUE(active(d, "InitMain"));
    EXPECT_TRUE(active(d, "InitMenuMain"));
    EXPECT_FALSE(active(d, "Init1"));
    EXPECT_FALSE(active(d, "InitMenu"));
    EXPECT_FALSE(d.world().find_any("Panel_main-menu2")->active_self());
  }
}

// The host calls around a pick and a return that report or advertise
// (analytics, the return advertisement). A host that fails them (a page whose
// analytics script throws, an advertising network that is down) is logged as
// a warning, and the player's pick and return go on: the weapon opens, the
// shot count is stored on the return, the next pick opens again.
TEST(Carousel, AFailingReportOrAdvertisementStopsNoPickAndNoReturn) {
  struct Case {
    const char* method;
    const char* warning;
  };
  const std::vector<Case> cases = {{host::kAnalyticsSingle, "menu.analytics_failed"},
                                   {host::kReturnAdvert, "menu.advert_failed"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    scene::log().clear();
    TestDriver d(options());
    d.host_fail(c.method);
    d.continue_loading();
    d.pick(3);
    d.button(4);
    d.wait(0.5);
    d.button(2);
    d.wait(0.5);
    d.button(3);
    d.wait(0.2);
    const int before = _initScript_globalVar::ukupno_metaka;
    d.button(1);
    d.wait(0.3);
    const int shots = _initScript_globalVar::ukupno_metaka;
    EXPECT_GT(shots, before) << "the shot is counted";
    d.back();
    d.wait(1);
    EXPECT_TRUE(active(d, "btn_Play")) << "back on the menu screen";
    EXPECT_EQ(stored(d, pref::kShotCount), shots) << "the return stores the shot count";
    d.pick(3);
    EXPECT_TRUE(active(d, "InitMain"));
    EXPECT_TRUE(scene::log().errors().empty()) << scene::log().errors().front().text;
    EXPECT_TRUE(scene::log().has(c.warning));
  }
}

TEST(Carousel, TheRatingPromptOpensOnceWhenTheHostHasCountedThreeStarts) {
  struct Case {
    const char* what;
    int total, rated, dont;
    bool opens;
  };
  const std::vector<Case> cases = {
      {"three starts", 3, 0, 0, true},     {"two starts", 2, 0, 0, false},
      {"already rated", 3, 1, 0, false},   {"declined before", 3, 0, 1, false},
      {"asked to wait", -2, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestDriver d(options());
    d.set_pref_int(pref::kTotalStarts, c.total);
    d.set_pref_int(pref::kRated, c.rated);
    d.set_pref_int(pref::kDontRate, c.dont);
    open_carousel(d, 0);
    EXPECT_EQ(active(d, "rateMenu"), c.opens);
    EXPECT_EQ(stored(d, pref::kTotalStarts), c.opens ? 0 : c.total);
    if (!c.opens) continue;
    // Back closes it; the carousel shown again does not open it again.
    d.back();
    EXPECT_FALSE(active(d, "rateMenu"));
    EXPECT_EQ(stored(d, pref::kTotalStarts), -2);
    d.tap("btn_Back2");
    d.wait(0.3);
    d.tap("btn_Play");
    d.wait(0.5);
    EXPECT_FALSE(active(d, "rateMenu"));
  }
}

TEST(Carousel, TheRatingPromptsAnswers) {
  struct Case {
    const char* button;
    std::vector<std::string> rate_calls;
    int total, rated, dont;  // stored afterwards
  };
  const std::vector<Case> cases = {
      {"btn_RateNow", {""}, 0, 1, 0},
      {"btn_RateLater", {}, -2, 0, 0},
      {"btn_DontRate", {}, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    TestDriver d(options());
    d.set_pref_int(pref::kTotalStarts, 5);
    open_carousel(d, 0);
    ASSERT_TRUE(active(d, "rateMenu"));
    d.host().clear();
    d.tap(c.button);
    EXPECT_FALSE(active(d, "rateMenu"));
    EXPECT_EQ(calls_of(d, host::kRate), c.rate_calls);
    EXPECT_EQ(stored(d, pref::kTotalStarts), c.total);
    EXPECT_EQ(d.world().prefs().get_int(pref::kRated, 0), c.rated);
    EXPECT_EQ(d.world().prefs().get_int(pref::kDontRate, 0), c.dont);
    EXPECT_EQ(active(d, "offerRate"), c.rated == 0) << "rated: the like, share and rate bar goes";
  }
}

TEST(Carousel, LikeOpensTheSocialPageThroughTheHostAndShareHidesTheRateBar) {
  TestDriver d(options());
  open_carousel(d, 0);
  d.host().clear();
  d.tap("btn_Like");
  EXPECT_EQ(calls_of(d, host::kOpenUrl), (std::vector<std::string>{social_page_url()}));
  EXPECT_EQ(stored(d, pref::kLiked), 1);
  EXPECT_TRUE(active(d, "offerRate"));
  d.tap("btn_Share");
  EXPECT_EQ(calls_of(d, host::kShare), (std::vector<std::string>{""}));
  EXPECT_EQ(stored(d, pref::kShared), 1);
  EXPECT_FALSE(d.world().prefs().dirty());
  EXPECT_FALSE(active(d, "offerRate"));
}

}  // namespace
}  // namespace gb
