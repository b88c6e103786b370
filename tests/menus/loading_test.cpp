// loading_test.cpp: the loading screen (the bar that fills by frames, the
// Continue button after 247 frames, the main scene held until Continue and
// the host's start advertisement) and the rewarded-video state that
// survives into the main scene (the host's availability, watched and
// aborted answers).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_world.h"
#include "menus/TextManager.h"
#include "scene/audio_source.h"
#include "scene/scene_manager.h"
#include "shell/GameModeSelection.h"
#include "shell/LevelAsyncLoading.h"
#include "shell/host_methods.h"
#include "shell/pref_keys.h"

namespace gb {
namespace {

using testing::MenuWorld;
using testing::TempResources;

// Resources with a small main scene and an English text.
void write_resources(const TempResources& res) {
  // Both resources are minimal: MainRoot lets a test see that the main scene was really built, and
  // the one text is read back to show that the language file was loaded.
  res.write("scenes/main.json", R"({"scene": "main", "objects": [{"name": "MainRoot"}]})");
  res.write("Languages/local_en.po", "msgid \"loading.continue\"\nmsgstr \"CONTINUE\"\n");
}

// The loading screen as the loading scene has it, built in code.
struct LoadingScreen {
  // These are plain pointers into the test's world. Once the main scene has replaced the loading
  // scene, root and what hangs below it are gone, so only the keeper may still be used then.
  scene::GameObject* root = nullptr;
  scene::UiImage* bar = nullptr;
  scene::GameObject* indicator = nullptr;
  scene::GameObject* button = nullptr;
  LevelAsyncLoading* loader = nullptr;
  scene::GameObject* keeper = nullptr;  // carries GameModeSelection
};

LoadingScreen make_loading_screen(MenuWorld& m) {
  LoadingScreen s;
  scene::World& w = m.w();
  s.keeper = &w.create("GameModeSelection");
  // The object stays inactive until its audio source and script are both attached, so the script
  // first becomes active on a complete object.
  s.keeper->set_active(false);
  s.keeper->add<scene::AudioSource>();
  w.add_script<GameModeSelection>(*s.keeper);
  s.keeper->set_active(true);

  s.root = &w.create("Canvas");
  s.root->set_active(false);
  scene::GameObject& bar = w.create("loadingProgress", s.root);
  bar.make_rect();
  s.bar = &bar.add<scene::UiImage>();
  s.bar->fill_method = scene::UiImage::Fill::horizontal;
  s.bar->fill_amount = 0;
  s.indicator = &w.create("LoadingGO", s.root);
  // The indicator starts hidden and the button below starts shown, the reverse of what the test
  // expects after one frame. The loader itself has to set both.
  s.indicator->set_active(false);
  s.button = &w.create("ContinueBtn", s.root);
  s.loader = &w.add_script<LevelAsyncLoading>(*s.root);
  // The loader's fields are filled while root is still inactive; activating root before this would
  // let the script run with null references.
  s.loader->loadingProgress = s.bar;
  s.loader->LoadingGO = s.indicator;
  s.loader->ContinueBtn = s.button;
  s.root->set_active(true);
  return s;
}

TEST(LoadingScreen, ContinueShowsAfter247FramesAndTheMainSceneWaitsForIt) {
  TempResources res;
  write_resources(res);
  MenuWorld m(true, &res);
  LoadingScreen s = make_loading_screen(m);

  m.frames(1);
  EXPECT_TRUE(s.indicator->active_self());
  EXPECT_FALSE(s.button->active_self());
  EXPECT_EQ(m.host_calls(), (std::vector<std::string>{"HideBanner()"}));
  // The expected values fit a bar at 0.01 plus 0.004 a frame: 0.014 after the first frame and 0.01
  // + 247 * 0.004 = 0.998 after 247.
  EXPECT_NEAR(s.bar->fill_amount, 0.014f, 1e-5f);

  m.frames(246);  // 247 frames
  EXPECT_NEAR(s.bar->fill_amount, 0.998f, 1e-4f);
  EXPECT_FALSE(s.button->active_self());
  EXPECT_TRUE(s.indicator->active_self());
  m.frames(1);
  EXPECT_TRUE(s.button->active_self()) << "offered the frame after the bar is full";
  EXPECT_FALSE(s.indicator->active_self());

  // The main scene has been read long ago but waits for the player.
  m.run(5);
  // No scene has been opened by name here, as the screen was built in code, so the active name
  // stays empty. The load rests at 0.9 until Continue lets it finish.
  EXPECT_EQ(m.w().scenes().active(), "");
  EXPECT_NEAR(s.loader->load()->progress(), 0.9f, 1e-6f);

  m.host.clear();
  m.w().send_message(s.root, "nastaviContinueIzAS", std::string("ignored"));
  EXPECT_FALSE(s.button->active_self());
  EXPECT_EQ(m.host_calls(), (std::vector<std::string>{"ShowBanner()", "ShowStartInterstital"}));
  // The references are taken before the switch because they turn null when their object is
  // destroyed, which a plain pointer cannot show.
  scene::Ref keeper(s.keeper), loading(s.root);
  m.frames(1);
  EXPECT_EQ(m.w().scenes().active(), "main");
  EXPECT_TRUE(m.w().find("MainRoot"));
  EXPECT_FALSE(loading.get()) << "the loading scene's objects go";
  ASSERT_TRUE(keeper.get()) << "GameModeSelection survives the change of scene";
  EXPECT_TRUE(keeper->active_in_hierarchy());
  EXPECT_EQ(GameModeSelection::Instance.get(), keeper->get<GameModeSelection>());
}

TEST(LoadingScreen, ContinueSwitchesWithAFailingHostWithoutOneAndBeforeTheBarIsFull) {
  struct Case {
    const char* what;
    bool host;
    const char* failing;  // host method that fails, or null
    int frames_before;    // frames run before Continue
    std::vector<std::string> calls;
  };
  // The calls column includes the call that fails. A failing banner ends the sequence before the
  // advertisement, while a failing advertisement has the banner call before it. In each row the
  // scene must still change.
  const std::vector<Case> cases = {
      {"no host", false, nullptr, 300, {}},
      {"the banner fails", true, host::kShowBanner, 300, {"ShowBanner()"}},
      {"the advertisement fails", true, host::kShowStartInterstitial, 300, {"ShowBanner()", "ShowStartInterstital"}},
      {"the host continues before the bar is full", true, nullptr, 5, {"ShowBanner()", "ShowStartInterstital"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempResources res;
    write_resources(res);
    MenuWorld m(c.host, &res);
    if (c.failing) m.host.fail(c.failing);
    LoadingScreen s = make_loading_screen(m);
    m.frames(c.frames_before);
    // Drops the calls made while the screen was starting, such as HideBanner, so that only those
    // caused by Continue are compared.
    m.host.clear();
    m.w().send_message(s.root, "nastaviContinueIzAS");
    m.frames(1);
    EXPECT_EQ(m.w().scenes().active(), "main");
    EXPECT_EQ(m.host_calls(), c.calls);
    // The warning is expected only when a host call fails; running with no host at all must not
    // log it.
    EXPECT_EQ(scene::log().has("loading.host_failed"), c.failing != nullptr);
  }
}

TEST(RewardedVideo, TheKeeperLoadsTheTextsAndMarksTheAudioForTheHost) {
  TempResources res;
  write_resources(res);
  MenuWorld m(true, &res);
  // No frame is run afterwards, so the texts, the stored key and the game mode checked below must
  // all be set as soon as the keeper is activated.
  make_loading_screen(m);
  EXPECT_EQ(TextManager::GetText("loading.continue"), "CONTINUE");
  EXPECT_EQ(m.writes(pref::kAudioSourceOn), (std::vector<std::string>{"0"}));
  EXPECT_FALSE(m.prefs().dirty()) << "flushed";
  EXPECT_EQ(GameModeSelection::GameMode, 5);
  EXPECT_FALSE(GameModeSelection::PassSelection);
}

TEST(RewardedVideo, OnlyTheAnswerImaMeansReady) {
  struct Case {
    std::string answer;
    bool ready_before;
    bool ready_after;
  };
  // The match is exact: other case, a trailing space or an empty answer all count as not ready,
  // and they also clear an earlier ready state.
  const std::vector<Case> cases = {
      {"ima", false, true}, {"ima", true, true}, {"", true, false},
      {"IMA", true, false}, {"ima ", true, false}, {"nema", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.answer + "\"");
    MenuWorld m;
    scene::GameObject& o = m.w().create("GameModeSelection");
    m.w().add_script<GameModeSelection>(o);
    // The flag is static and outlives each case's world, so every case sets its own starting
    // value.
    GameModeSelection::imaRewardVideo = c.ready_before;
    m.host.send({"GameModeSelection", host::kRewardVideoStatus, c.answer});
    m.frames(1);
    EXPECT_EQ(GameModeSelection::imaRewardVideo, c.ready_after);
  }
}

TEST(RewardedVideo, AskingAndShowingGoThroughTheHost) {
  MenuWorld m;
  GameModeSelection::imaRewardVideo = true;
  // The call returns the stored flag at once and also asks the host, whose reply would only change
  // the flag later.
  EXPECT_TRUE(GameModeSelection::DaLiImaVideo()) << "what is known now; the answer comes later";
  GameModeSelection::PrikaziRewardVideo();
  EXPECT_FALSE(GameModeSelection::imaRewardVideo) << "the video is used up";
  EXPECT_EQ(m.host_calls(), (std::vector<std::string>{"ImaLiVideoReward()", "ShowRewardVide0()"}));

  MenuWorld none(false);
  GameModeSelection::imaRewardVideo = false;
  EXPECT_FALSE(GameModeSelection::DaLiImaVideo());
  GameModeSelection::PrikaziRewardVideo();
  EXPECT_TRUE(none.host_calls().empty());
}

TEST(RewardedVideo, WatchedWithoutAPendingUnlockChangesNothingAndAbortDropsThePendingOne) {
  MenuWorld m;
  scene::GameObject& o = m.w().create("GameModeSelection");
  m.w().add_script<GameModeSelection>(o);
  m.frames(1);
  // The script's own start writes a stored key, so that frame is run first and its events are
  // dropped; otherwise the empty checks below would fail.
  m.w().events().clear();
  m.host.clear();

  m.host.send({"GameModeSelection", host::kRewardVideoWatched, ""});
  m.frames(1);
  EXPECT_TRUE(m.w().events().of("prefs").empty());
  EXPECT_TRUE(m.host_calls().empty());
  EXPECT_FALSE(GameModeSelection::unlockWeapon);

  // Set by hand in place of asking for a video from the offer. The abort must clear it, so that a
  // late watched answer finds nothing to unlock.
  GameModeSelection::unlockWeapon = true;
  m.host.send({"GameModeSelection", host::kRewardVideoAborted, ""});
  m.frames(1);
  EXPECT_FALSE(GameModeSelection::unlockWeapon);
  m.host.send({"GameModeSelection", host::kRewardVideoWatched, ""});
  m.frames(1);
  EXPECT_TRUE(m.w().events().of("prefs").empty()) << "the aborted video unlocks nothing";
}

}  // namespace
}  // namespace gb
