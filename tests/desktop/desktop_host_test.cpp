// desktop_host_test.cpp: the desktop host (src/app/desktop_host.h) with the
// window's side faked: what each method does, which answers come back and to
// which object, and a permission request answered through a real world.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/desktop_host.h"
#include "game/game_description.h"
#include "scene/log.h"
#include "scene/object.h"
#include "scene/script.h"
#include "scene/script_class.h"
#include "scene/world.h"

namespace {

using scene::HostCall;
using scene::HostCallback;

// The game's receivers of the host's answers.
const std::vector<scene::HostReceiver>& receivers() { return gb::game_description().host_receivers; }

// Remembers what the host asked of the window, answers as told.
class FakeActions : public app::DesktopActions {
 public:
  bool has_gamepad = false;
  bool say_yes = false;
  bool clipboard_works = true;
  std::vector<std::string> did;  // "rumble", "flash", "confirm <question>", "open <url>", "copy <text>", ...

  bool rumble(float, int) override {
    did.push_back("rumble");
    return has_gamepad;
  }
  void flash() override { did.push_back("flash"); }
  bool confirm(const std::string&, const std::string& question, const std::string&, const std::string&) override {
    did.push_back("confirm " + question);
    return say_yes;
  }
  bool open_url(const std::string& url) override {
    did.push_back("open " + url);
    return true;
  }
  bool copy_text(const std::string& text) override {
    did.push_back("copy " + text);
    return clipboard_works;
  }
  void notice(const std::string& text) override { did.push_back("notice " + text); }
  void quit() override { did.push_back("quit"); }
};

HostCall call(const char* method, std::optional<std::string> arg = "") { return {method, std::move(arg)}; }

std::string callbacks_text(const std::vector<HostCallback>& cbs) {
  std::string s;
  for (const auto& cb : cbs) s += (s.empty() ? "" : "; ") + cb.object + "." + cb.method + "(" + cb.arg + ")";
  return s;
}

class DesktopHostTest : public ::testing::Test {
 protected:
  DesktopHostTest() {
    scene::log().clear();
    scene::log().set_echo(false);
  }
  ~DesktopHostTest() override { scene::log().set_echo(true); }
  FakeActions actions;
};

TEST_F(DesktopHostTest, EachMethodDoesWhatTheDesktopCan) {
  struct Case {
    const char* what;
    std::function<void(FakeActions&)> setup;
    HostCall call;
    std::vector<std::string> did;  // what the window was asked
    std::string answers;           // callbacks, without a world: to the fallback objects
    const char* logged;            // a log id that must be there, or ""
  };
  const app::DesktopLinks links{"https://rate.example/gunbench", "https://more.example/", "Try it."};
  const std::vector<Case> cases = {
      {"vibration with a gamepad", [](FakeActions& a) { a.has_gamepad = true; }, call("Vibrate"), {"rumble"}, "", ""},
      {"vibration without one is logged", nullptr, call("Vibrate"), {"rumble"}, "", "desktop.no_gamepad"},
      {"the flash", nullptr, call("Flash"), {"flash"}, "", ""},
      {"camera permission is granted at once", nullptr, call("RequestCameraPremission", std::nullopt), {},
       "_initScript_globalVar.GivePremissionToCameraFromAS(True)", ""},
      {"a rewarded video is always ready", nullptr, call("ImaLiVideoReward"), {},
       "GameModeSelection.IzAS_statusRewardVideo(ima)", ""},
      {"showing it: yes unlocks", [](FakeActions& a) { a.say_yes = true; }, call("ShowRewardVide0"),
       {"confirm No video is shown here. Unlock this weapon?"}, "GameModeSelection.IzAS_OdgledaoVideo()", ""},
      {"showing it: no aborts", nullptr, call("ShowRewardVide0"),
       {"confirm No video is shown here. Unlock this weapon?"}, "GameModeSelection.onIncomplete()", ""},
      {"banner", nullptr, call("ShowBanner"), {}, "", "desktop.no_ads"},
      {"interstitial", nullptr, call("ShowStartInterstital", std::nullopt), {}, "", "desktop.no_ads"},
      {"return advert", nullptr, call("Eclipse_Reklame"), {}, "", "desktop.no_ads"},
      {"analytics stay here", nullptr, call("FlurryCall", "Menu"), {}, "", "desktop.analytics"},
      {"rate opens its address", nullptr, call("Rate"), {"open https://rate.example/gunbench"}, "", ""},
      {"more games opens its address", nullptr, call("More"), {"open https://more.example/"}, "", ""},
      {"a web address", nullptr, call("OpenURL", "https://banner.example/x?a=1"),
       {"open https://banner.example/x?a=1"}, "", ""},
      {"share copies and says so", nullptr, call("Share"),
       {"copy Try it. https://more.example/", "notice Copied to the clipboard"}, "", "desktop.shared"},
      {"share with a broken clipboard says nothing on screen", [](FakeActions& a) { a.clipboard_works = false; },
       call("Share"), {"copy Try it. https://more.example/"}, "", "desktop.share_failed"},
      {"exit: yes quits", [](FakeActions& a) { a.say_yes = true; }, call("show_custom_exit", "str"),
       {"confirm Quit Gun Bench?", "quit"}, "", ""},
      {"exit: no stays", nullptr, call("show_custom_exit", "str"), {"confirm Quit Gun Bench?"}, "", ""},
      {"the menu's exit button quits at once", nullptr, call("Quit", std::nullopt), {"quit"}, "", ""},
      {"rating reminder", nullptr, call("RateOnBack", std::nullopt), {}, "", "desktop.no_reminder"},
      {"orientation steps", nullptr, call("getSystemService", "window"), {}, "", ""},
      {"an unknown method", nullptr, call("Teleport"), {}, "", "desktop.unknown_host_method"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeActions a;
    if (c.setup) c.setup(a);
    app::DesktopHost host(a, receivers(), links);
    scene::log().clear();
    host.call(c.call);
    EXPECT_EQ(a.did, c.did);
    EXPECT_EQ(callbacks_text(host.poll()), c.answers);
    EXPECT_TRUE(host.poll().empty()) << "callbacks are handed out once";
    if (*c.logged) {
      EXPECT_TRUE(scene::log().has(c.logged));
    }
    if (std::string(c.logged) != "desktop.unknown_host_method") {
      EXPECT_FALSE(scene::log().has("desktop.unknown_host_method"));
    }
  }
}

TEST_F(DesktopHostTest, LinksThatAreNotSetOpenNothing) {
  app::DesktopHost host(actions, receivers());  // no addresses
  host.call(call("Rate"));
  host.call(call("More"));
  host.call(call("OpenURL", ""));
  EXPECT_TRUE(actions.did.empty());
  EXPECT_EQ(scene::log().count("desktop.no_link"), 3u);
  // Share without an address copies the text alone.
  host.call(call("Share"));
  ASSERT_FALSE(actions.did.empty());
  EXPECT_EQ(actions.did[0], "copy " + app::DesktopLinks{}.share_text);
}

TEST_F(DesktopHostTest, QueriesAnswerAsALandscapeDisplayWithACamera) {
  app::DesktopHost host(actions, receivers());
  EXPECT_TRUE(host.present());
  EXPECT_TRUE(host.call_bool({"HasCameraaPremission", std::nullopt}));
  EXPECT_EQ(host.call_int({"getRotation", std::nullopt}), 0);
  EXPECT_EQ(host.call_int({"orientation", std::nullopt}), 2);
  EXPECT_FALSE(scene::log().has("desktop.unknown_host_method"));
  EXPECT_FALSE(host.call_bool({"IsRooted", std::nullopt}));
  EXPECT_EQ(host.call_int({"BatteryLevel", std::nullopt}), 0);
  EXPECT_EQ(scene::log().count("desktop.unknown_host_method"), 2u);
}

// ---- answers through a world -------------------------------------------------

std::vector<std::string>& heard() {
  static std::vector<std::string> h;
  return h;
}

// Stand-ins for the game's receiving classes, by their names.
class GameModeSelectionStandIn : public scene::Script {
 public:
  static constexpr const char* kName = "GameModeSelection";
  static void describe(scene::ScriptClass<GameModeSelectionStandIn>& c) {
    c.message("IzAS_statusRewardVideo", &GameModeSelectionStandIn::status);
  }
  void status(const std::string& ima) { heard().push_back(object().path() + " status " + ima); }
};

class GlobalVarStandIn : public scene::Script {
 public:
  static constexpr const char* kName = "_initScript_globalVar";
  static void describe(scene::ScriptClass<GlobalVarStandIn>& c) {
    c.message("GivePremissionToCameraFromAS", &GlobalVarStandIn::permission);
  }
  void permission(const std::string& yes) { heard().push_back(object().path() + " permission " + yes); }
};

class DesktopHostWorld : public DesktopHostTest {
 protected:
  DesktopHostWorld() : host(actions, receivers()), world(services()) {
    heard().clear();
    host.set_world(&world);
  }
  scene::Services services() {
    scene::Services s{&registry};
    s.host = &host;
    return s;
  }
  void frame() { world.frame(1.0f / 60.0f); }

  scene::ScriptRegistry registry;
  app::DesktopHost host;
  scene::World world;
};

TEST_F(DesktopHostWorld, AnswersReachTheObjectCarryingTheReceivingClass) {
  // The receiver is not named after its class, and its name is shared with
  // an object elsewhere: the answer goes to it by path.
  scene::GameObject& keeper = world.create("Keeper");
  scene::GameObject& menu = world.create("Selection", &keeper);
  world.create("Selection");
  world.add_script<GameModeSelectionStandIn>(menu);
  scene::GameObject& globals = world.create("_initScript_globalVar");
  world.add_script<GlobalVarStandIn>(globals);
  frame();

  world.host().call("ImaLiVideoReward", "");
  world.host().call("RequestCameraPremission");
  EXPECT_TRUE(heard().empty()) << "answers arrive at the next frame's input step";
  frame();
  EXPECT_EQ(heard(), (std::vector<std::string>{"Keeper/Selection status ima", "_initScript_globalVar permission True"}));
  EXPECT_FALSE(scene::log().has("host.no_receiver"));
}

TEST_F(DesktopHostWorld, AnAnswerWithNoReceiverInTheSceneIsLoggedByTheWorld) {
  world.create("Menu");
  frame();
  world.host().call("ImaLiVideoReward", "");
  frame();
  EXPECT_TRUE(heard().empty());
  EXPECT_TRUE(scene::log().has("host.no_receiver"));
}

TEST_F(DesktopHostWorld, AnInactiveCarrierDoesNotReceive) {
  scene::GameObject& off = world.create("Off");
  world.add_script<GameModeSelectionStandIn>(off);
  off.set_active(false);
  scene::GameObject& on = world.create("On");
  world.add_script<GameModeSelectionStandIn>(on);
  frame();
  EXPECT_EQ(app::DesktopHost::receiver_object(&world, "GameModeSelection", "x"), "On");
  EXPECT_EQ(app::DesktopHost::receiver_object(&world, "LevelAsyncLoading", "LevelAsyncLoading"), "LevelAsyncLoading");
  EXPECT_EQ(app::DesktopHost::receiver_object(nullptr, "GameModeSelection", "fallback"), "fallback");
}

}  // namespace
