// menu_controller_test.cpp: the menu screen's controller (start_init) on a
// menu screen built in code: the menu music on the very first start and
// with the music toggle off, the Back key with every panel (the rating
// prompt, the carousel, the first page), the fifth return to the menu, the
// advertisement on a return from the gun stage, and the buttons' host calls
// and stored keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_world.h"
#include "scene/audio_source.h"
#include "scene/input.h"
#include "shell/host_methods.h"
#include "shell/pref_arrays.h"
#include "shell/pref_keys.h"
#include "shell/start_init.h"
#include "shell/stored_settings.h"
#include "stage/main_init.h"

namespace gb {
namespace {

using testing::MenuWorld;

// Stands in for the carousel page: reports the two messages the Back key
// sends it as "page" events.
class page_probe : public scene::Script {
 public:
  static constexpr const char* kName = "page_probe";
  static void describe(scene::ScriptClass<page_probe>& c) {
    c.message("sakri_Menu2", &page_probe::sakri_Menu2).message("prikazi_Menu1", &page_probe::prikazi_Menu1);
  }
  void sakri_Menu2() { world().emit("page", &object(), {{"message", "sakri_Menu2"}}); }
  void prikazi_Menu1() { world().emit("page", &object(), {{"message", "prikazi_Menu1"}}); }
};

// The menu screen: its group "Init1" holding "_init_menu" (the controller
// with the music on its audio source) and the panels, all closed.
struct MenuScreen {
  // All of these pointers are borrowed: the objects live in the world inside the MenuWorld, so a
  // MenuScreen must not be used after that MenuWorld is gone.
  scene::GameObject* group = nullptr;
  start_init* menu = nullptr;
  scene::AudioSource* music = nullptr;
  scene::GameObject *exit = nullptr, *info = nullptr, *media = nullptr, *settings = nullptr, *carousel = nullptr,
                    *offers = nullptr, *rate = nullptr;
};

// Builds the whole screen with its group switched off and returns it that way, so a test can first
// prepare the stored toggles, the volume or a playing clip and then start the controller with
// s.group->set_active(true).
MenuScreen make_menu_screen(MenuWorld& m) {
  MenuScreen s;
  scene::World& w = m.w();
  s.group = &w.create("Init1");
  s.group->set_active(false);
  scene::GameObject& ctl = w.create(start_init::kObjectName, s.group);
  s.music = &ctl.add<scene::AudioSource>();
  auto clip = std::make_shared<scene::AudioClip>();
  clip->name = "menu_music";
  clip->length = 8;
  s.music->clip = clip;
  s.music->loop = true;
  auto panel = [&](const char* name) {
    scene::GameObject& p = w.create(name, s.group);
    p.set_active(false);
    return &p;
  };
  s.exit = panel("PanelEXIT");
  s.info = panel("PanelINFO");
  s.media = panel("PanelMediaMenu");
  s.settings = panel("MenuSettings");
  s.offers = panel("freeOffers");
  s.rate = panel("rateMenu");
  // The name comes from the controller's constant, while the Back key table spells it
  // "Panel_main-menu2". The two must agree, because the table's names go through find() and the
  // result is dereferenced at once.
  s.carousel = panel(start_init::kCarouselPage);
  w.add_script<page_probe>(*s.carousel);
  // The script goes on while the group is off, and the panel fields are filled before this
  // function returns, so the controller has them when a test shows the screen.
  s.menu = &w.add_script<start_init>(ctl);
  s.menu->PanelEXIT = s.exit;
  s.menu->PanelINFO = s.info;
  s.menu->PanelMediaMenu = s.media;
  s.menu->PanelSettings = s.settings;
  s.menu->PanelMenu2 = s.carousel;
  s.menu->freeOffers = s.offers;
  s.menu->rateMenu = s.rate;
  return s;
}

std::vector<bool> toggles_with_music(bool on) {
  std::vector<bool> t(pref::kToggleCount, false);
  t[index_of(SettingsToggle::music)] = on;
  return t;
}

// A returning player: the first run is behind, with the music toggle as given.
void returning_player(MenuWorld& m, bool music) {
  settings::write_toggles(m.prefs(), toggles_with_music(music));
  m.prefs().set_string(pref::kFirstRun, pref::kNo);
  m.prefs().set_int(pref::kReachable, pref::kReachableDone);
  // The writes above are recorded as events too. Clearing them last keeps them out of m.writes(),
  // which would otherwise report a write of the toggles that the controller never made.
  m.w().events().clear();
}

TEST(MenuMusic, PlaysAfterTwoAndAHalfSecondsOnTheVeryFirstStart) {
  // There is no returning_player() here: the untouched store is what makes this the first run.
  MenuWorld m;
  MenuScreen s = make_menu_screen(m);
  s.group->set_active(true);
  // The first run turns the music toggle on before any check reads it.
  EXPECT_EQ(m.writes(pref::kToggles),
            (std::vector<std::string>{pref_arrays::encode_bool_array(toggles_with_music(true))}));
  // run() rounds to frames of 1/60 s: 2.45 s is 147 frames and the next 0.1 s is 6 more, so the
  // two checks stand at frames 147 and 153, on either side of the 2.5 s mark at frame 150.
  m.run(2.45);
  EXPECT_FALSE(s.music->is_playing());
  m.run(0.1);
  EXPECT_TRUE(s.music->is_playing());
  m.run(3);
  EXPECT_TRUE(s.music->is_playing()) << "the later checks leave it playing";
}

TEST(MenuMusic, FadesInFromSilenceToItsOwnVolume) {
  MenuWorld m;
  MenuScreen s = make_menu_screen(m);
  s.music->volume = 0.55f;
  s.group->set_active(true);
  m.run(2.55);
  ASSERT_TRUE(s.music->is_playing());
  EXPECT_LT(s.music->volume, 0.02f) << "starts quiet, not at once at full volume";
  float before = s.music->volume;
  // Five steps of 0.5 s, each of which must end louder than the one before. The last begins 4.55 s
  // after the showing, about 2 s after the music started, so a fade shorter than that would stand
  // still there and fail.
  for (int i = 0; i < 5; ++i) {
    m.run(0.5);
    EXPECT_GT(s.music->volume, before) << "rising at " << 0.5 * (i + 1) << " s";
    before = s.music->volume;
  }
  m.run(1);
  EXPECT_FLOAT_EQ(s.music->volume, 0.55f);
  // Back on the menu after the music stopped: it fades in again, to the same volume.
  s.music->stop();
  m.w().send_message(&s.menu->object(), "init_obj_after_settings");
  m.run(2.6);
  EXPECT_LT(s.music->volume, 0.05f);
  m.run(3.5);
  EXPECT_FLOAT_EQ(s.music->volume, 0.55f);
}

TEST(MenuMusic, ToggleOffStopsItAtOnceAndAgainAfterTwoAndAHalfSeconds) {
  MenuWorld m;
  returning_player(m, false);
  MenuScreen s = make_menu_screen(m);
  s.music->play();  // still playing from before
  s.group->set_active(true);
  // No frame has run since the group was shown, so this stop has to happen during the activation
  // itself.
  EXPECT_FALSE(s.music->is_playing()) << "stopped when the menu screen is shown";
  EXPECT_TRUE(m.writes(pref::kToggles).empty()) << "not the first run";
  m.run(1);
  s.music->play();  // started by something else meanwhile
  m.run(1.45);
  EXPECT_TRUE(s.music->is_playing());
  m.run(0.1);
  EXPECT_FALSE(s.music->is_playing()) << "stopped again by the check 2.5 s later";
}

TEST(MenuMusic, TheSettingsPanelsCloseRunsTheCheckAgain) {
  MenuWorld m;
  returning_player(m, false);
  MenuScreen s = make_menu_screen(m);
  s.group->set_active(true);
  // Lets the check of the first showing pass, so that a start seen later can come only from the
  // message sent below.
  m.run(3);
  EXPECT_FALSE(s.music->is_playing());
  settings::write_toggles(m.prefs(), toggles_with_music(true));
  m.w().send_message(&s.menu->object(), "init_obj_after_settings");
  m.run(2.45);
  EXPECT_FALSE(s.music->is_playing());
  m.run(0.1);
  EXPECT_TRUE(s.music->is_playing());
}

// The key is down for the one frame run here, which gives the controller a single press. The
// release is set after it, without a frame of its own.
void press_back(MenuWorld& m) {
  m.w().input().key_down(scene::Key::back);
  m.frames(1);
  m.w().input().key_up(scene::Key::back);
}

std::vector<std::string> page_messages(MenuWorld& m) {
  std::vector<std::string> out;
  for (const scene::Event* e : m.w().events().of("page")) out.push_back(*e->get("message"));
  return out;
}

TEST(MenuBackKey, ClosesWhatIsOpenOrGoesBackAPageOrAsksTheHostToExit) {
  struct Case {
    const char* what;
    std::vector<const char*> open;     // panels open before Back
    bool host = true;
    std::vector<const char*> closed;   // panels Back closes
    std::vector<std::string> totals;   // "totalStarts" writes
    std::vector<std::string> pages;    // messages to the carousel page
    std::vector<std::string> calls;    // host calls
  };
  // The rows fix an order of precedence: open panels are closed first, the carousel turns back
  // only with no panel over it, and the host is asked to exit only when nothing is open.
  const std::vector<Case> cases = {
      {"the rating prompt", {"rateMenu"}, true, {"rateMenu"}, {"-2"}, {}, {}},
      {"the rating prompt over the carousel", {"rateMenu", "Panel_main-menu2"}, true, {"rateMenu"}, {"-2"}, {}, {}},
      {"the unlock offer", {"freeOffers", "Panel_main-menu2"}, true, {"freeOffers"}, {}, {}, {}},
      {"information and exit together", {"PanelINFO", "PanelEXIT"}, true, {"PanelINFO", "PanelEXIT"}, {}, {}, {}},
      {"the media panel", {"PanelMediaMenu", "Panel_main-menu2"}, true, {"PanelMediaMenu"}, {}, {}, {}},
      {"the settings panel", {"MenuSettings"}, true, {"MenuSettings"}, {}, {}, {}},
      {"the rating prompt and the settings panel close together",
       {"rateMenu", "MenuSettings"}, true, {"rateMenu", "MenuSettings"}, {"-2"}, {}, {}},
      {"the carousel: back to the first page", {"Panel_main-menu2"}, true, {}, {}, {"sakri_Menu2", "prikazi_Menu1"}, {}},
      {"the first page: the host's exit dialog", {}, true, {}, {}, {}, {"show_custom_exit(str)"}},
      {"the first page without a host", {}, false, {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MenuWorld m(c.host);
    returning_player(m, true);
    MenuScreen s = make_menu_screen(m);
    s.group->set_active(true);
    for (const char* name : c.open) s.group->find(name)->set_active(true);
    // The showing itself makes host calls, such as ShowBanner() within the first 0.2 s. Half a
    // second lets them come out, and the clearing after it leaves only what the key press causes.
    m.run(0.5);
    m.host.clear();
    m.w().events().clear();

    press_back(m);

    for (const char* name : c.open) {
      // The names are C strings, so one side becomes a std::string to compare text, not addresses.
      // With the rating prompt over the carousel, rateMenu is in the closed list and must be off;
      // Panel_main-menu2 is not and must stay on.
      bool should_close = std::find_if(c.closed.begin(), c.closed.end(),
                                       [&](const char* n) { return std::string(n) == name; }) != c.closed.end();
      EXPECT_EQ(s.group->find(name)->active_self(), !should_close) << name;
    }
    EXPECT_EQ(m.writes(pref::kTotalStarts), c.totals);
    EXPECT_EQ(page_messages(m), c.pages);
    EXPECT_EQ(m.host_calls(), c.calls);
  }
}

TEST(MenuReturns, TheFifthReturnAsksForTheRatingReminderOnce) {
  MenuWorld m;
  returning_player(m, true);
  MenuScreen s = make_menu_screen(m);
  s.group->set_active(true);
  m.frames(1);
  auto reminders = [&] {
    std::vector<std::string> out;
    // rfind() with position 0 can match only at the front, so this is a starts-with test; it
    // catches FlurryCall whatever its argument.
    for (const std::string& c : m.host_calls())
      if (c.rfind("RateOnBack", 0) == 0 || c.rfind("FlurryCall", 0) == 0) out.push_back(c);
    return out;
  };
  // Returns 1 to 4 show that the reminder does not come early, 6 and 7 that it does not repeat.
  // The first showing above is not a return and must not be counted as one.
  for (int back_from_stage = 1; back_from_stage <= 7; ++back_from_stage) {
    SCOPED_TRACE("return " + std::to_string(back_from_stage));
    m.host.clear();
    s.group->set_active(false);  // the gun stage shows
    m.frames(1);
    s.group->set_active(true);
    m.frames(1);
    if (back_from_stage == 5)
      EXPECT_EQ(reminders(), (std::vector<std::string>{"RateOnBack", "FlurryCall(RateOnBack)"}));
    else
      EXPECT_TRUE(reminders().empty());
  }
}

TEST(MenuReturns, EachShowingStoresTheShotCounterAsksForItsBannerAndAfterTheStageAnAdvertisement) {
  MenuWorld m;
  returning_player(m, true);
  MenuScreen s = make_menu_screen(m);
  s.group->set_active(true);
  m.run(0.2);
  EXPECT_EQ(m.host_calls(), (std::vector<std::string>{"ShowBanner()"}));
  EXPECT_TRUE(start_init::menuScene);

  s.group->set_active(false);
  EXPECT_FALSE(start_init::menuScene);
  main_init::advOnStart = true;  // the gun stage has been shown
  m.host.clear();
  s.group->set_active(true);
  // Compared before a frame has run: the advertisement is requested during the activation, while
  // the banner follows in the frames after it.
  EXPECT_EQ(m.host_calls(), (std::vector<std::string>{"Eclipse_Reklame()"}));
  m.run(0.2);
  EXPECT_EQ(m.host_calls(), (std::vector<std::string>{"Eclipse_Reklame()", "ShowBanner()"}));
  EXPECT_EQ(m.writes(pref::kShotCount), (std::vector<std::string>{"0", "0"}));
}

TEST(MenuButtons, HostCallsAndTheKeysTheyStore) {
  struct Case {
    const char* button;
    std::vector<std::string> calls;
    const char* key;  // written 1 and flushed, or null
  };
  const std::vector<Case> cases = {
      {"rate_Adroid", {"Rate()"}, pref::kRated},
      {"share_Adroid", {"Share()"}, pref::kShared},
      {"MoreGames", {"More()"}, nullptr},
      {"exitApp", {"Quit"}, nullptr},
      {"ShowBanner2", {"ShowBanner()"}, nullptr},
  };
  for (bool with_host : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.button) + (with_host ? "" : " without a host"));
      MenuWorld m(with_host);
      returning_player(m, true);
      MenuScreen s = make_menu_screen(m);
      s.group->set_active(true);
      m.run(0.5);
      m.host.clear();
      m.w().send_message(&s.menu->object(), c.button);
      EXPECT_EQ(m.host_calls(), with_host ? c.calls : std::vector<std::string>{});
      if (c.key) {
        EXPECT_EQ(m.writes(c.key), (std::vector<std::string>{"1"})) << "written with or without a host";
        EXPECT_FALSE(m.prefs().dirty());
      }
    }
  }
}

TEST(MenuButtons, AFailingHostCallLeavesTheKeyUnwritten) {
  MenuWorld m;
  returning_player(m, true);
  MenuScreen s = make_menu_screen(m);
  s.group->set_active(true);
  // The order inside the button's handler matters: storing the key before the call would leave a
  // "1" behind after a failure. A missing host is a different case: there the key is written, as
  // the test above checks.
  m.host.fail(host::kRate);
  m.w().send_message(&s.menu->object(), "rate_Adroid");
  EXPECT_TRUE(m.writes(pref::kRated).empty());
  EXPECT_TRUE(scene::log().has("script.error"));
}

TEST(MenuButtons, WebAddressesAreOpenedThroughTheHostOnly) {
  MenuWorld m;
  returning_player(m, true);
  MenuScreen s = make_menu_screen(m);
  s.group->set_active(true);
  m.host.clear();
  m.w().send_message(&s.menu->object(), "Otvori_URL", std::string("https://gunbench.example/news"));
  m.w().send_message(&s.menu->object(), "Otvori_URL", std::string(""));
  EXPECT_EQ(m.host_calls(), (std::vector<std::string>{"OpenURL(https://gunbench.example/news)"}));

  // Building a second world clears the shared log, so the entry found below has to come from the
  // send without a host.
  MenuWorld none(false);
  MenuScreen t = make_menu_screen(none);
  t.group->set_active(true);
  none.w().send_message(&t.menu->object(), "Otvori_URL", std::string("https://gunbench.example/news"));
  EXPECT_TRUE(scene::log().has("menu.no_host_to_open"));
}

}  // namespace
}  // namespace gb
