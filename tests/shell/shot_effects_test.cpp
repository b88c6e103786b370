// shot_effects_test.cpp: the start-up settings of _initScript_globalVar and
// the shot effects every weapon runs: counter, "Vibrate", "Flash".
#include <gtest/gtest.h>

#include <functional>

#include "shell/_initScript_globalVar.h"
#include "shell/host_methods.h"
#include "shell/pref_keys.h"
#include "shell/stored_settings.h"
#include "shell_world.h"

namespace gb {
namespace {

using testing::make_panel;
using testing::ShellWorld;
using GV = _initScript_globalVar;

// Each case builds a fresh world and fires two shots. The second shot shows that a failed host
// call neither throws out of a_PucajnEfekti nor turns the effect off for later shots.
TEST(ShotEffects, VibrationAndFlashFollowTheSettings) {
  struct Case {
    const char* what;
    bool vibrate;        // toggle 0 of the panel's copy
    int flash;           // start_init::FlashTurnedOn
    const char* failing;  // host method that fails, or null
    std::vector<std::string> calls;
    bool logged;
  };
  const std::vector<Case> cases = {
      {"both off", false, 0, nullptr, {}, false},
      {"vibration only", true, 0, nullptr, {"Vibrate()"}, false},
      {"flash only", false, 1, nullptr, {"Flash()"}, false},
      {"both: vibrate, then flash", true, 1, nullptr, {"Vibrate()", "Flash()"}, false},
      {"a flash value other than 1 is off", true, 2, nullptr, {"Vibrate()"}, false},
      {"failed vibration skips the flash", true, 1, "Vibrate", {"Vibrate()"}, true},
      {"failed flash", true, 1, "Flash", {"Vibrate()", "Flash()"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShellWorld s;
    if (c.failing) s.host.fail(c.failing);
    // Element 0 is assigned without a resize, so the panel's copy must already hold at least one
    // toggle once the ShellWorld exists.
    save_load_GlobalSettings::checkKontrole_b[0] = c.vibrate;
    start_init::FlashTurnedOn = c.flash;

    EXPECT_NO_THROW(GV::a_PucajnEfekti());
    EXPECT_NO_THROW(GV::a_PucajnEfekti());

    // The expected calls are the list of one shot repeated. With both effects on that is Vibrate,
    // Flash, Vibrate, Flash; with a failing vibration it is Vibrate twice, because the failed
    // attempt is recorded too.
    std::vector<std::string> twice = c.calls;
    twice.insert(twice.end(), c.calls.begin(), c.calls.end());
    EXPECT_EQ(s.host_calls(), twice);
    // Holds in the failing cases as well: the counter advances whether or not the effects work.
    EXPECT_EQ(GV::ukupno_metaka, 2);
    // One entry for each failed shot, hence 2; a shot whose calls succeed logs nothing under this
    // id.
    EXPECT_EQ(scene::log().count("shot_effects.host_failed"), c.logged ? 2u : 0u);
  }
}

// Both effects are switched on, so the missing host is the only thing that can keep them from
// being called.
TEST(ShotEffects, WithoutAHostOnlyTheCounterMoves) {
  ShellWorld s(/*with_host=*/false);
  save_load_GlobalSettings::checkKontrole_b[0] = true;
  start_init::FlashTurnedOn = 1;
  GV::a_PucajnEfekti();
  EXPECT_EQ(GV::ukupno_metaka, 1);
  EXPECT_TRUE(s.w().events().of("host").empty());
}

TEST(ShotEffects, ShortPanelCopyNeverBreaksAShot) {
  // Another screen may hand the panel's copy a shorter array.
  ShellWorld s;
  // Without an element 0 the vibration counts as off, and the flash, which does not depend on the
  // array, still happens.
  save_load_GlobalSettings::checkKontrole_b.clear();
  start_init::FlashTurnedOn = 1;
  GV::a_PucajnEfekti();
  EXPECT_EQ(s.host_calls(), (std::vector<std::string>{"Flash()"}));
}

// Runs the script's start-up against a store that the test fills first. The raw pointers refer to
// objects of the world in s, so they are valid only as long as the StartUp lives.
struct StartUp {
  ShellWorld s;
  testing::Panel panel;
  scene::GameObject* after = nullptr;  // settings2
  GV* script = nullptr;
  explicit StartUp(const std::function<void(scene::Prefs&)>& store) {
    store(s.prefs());
    panel = make_panel(s.w());
    after = &s.w().create("MenuPanel");
    after->set_active(false);
    scene::GameObject& o = s.w().create(host::kGlobalVarObject);
    // The object stays inactive while the script is added and its two panels are assigned.
    // Activating it as the last step lets start-up find the fields set and the store filled.
    o.set_active(false);
    script = &s.w().add_script<GV>(o);
    script->settings1 = panel.root;
    script->settings2 = after;
    o.set_active(true);
  }
};

TEST(StartUpSettings, OpenTheSettingsPanelForOneSecond) {
  StartUp st([](scene::Prefs& p) { p.set_int(pref::kShotCount, 41); });
  // No frame has been run by the test yet, so these values come from the activation itself.
  EXPECT_EQ(st.s.prefs().get_string(pref::kPauseFirstInterstitial), "da");
  EXPECT_EQ(GV::ukupno_metaka, 41);
  EXPECT_TRUE(st.panel.root->active_self());
  EXPECT_FALSE(st.after->active_self());

  // 0.95 s and then 0.1 s more bracket the one-second mark: still open at 0.95, closed by 1.05.
  st.s.run(0.95);
  EXPECT_TRUE(st.panel.root->active_self());
  st.s.run(0.1);
  EXPECT_FALSE(st.panel.root->active_self());
  EXPECT_TRUE(st.after->active_self());
  // The panel's save pass stored the toggles it loaded.
  EXPECT_EQ(settings::read_toggles(st.s.prefs()), std::vector<bool>(20, false));
}

TEST(StartUpSettings, TogglesAreLoadedBeforeTheFirstShot) {
  StartUp st([](scene::Prefs& p) {
    std::vector<bool> t(20, false);
    t[0] = true;
    settings::write_toggles(p, t);
    p.set_int(pref::kShotCount, 10);
  });
  // Drops what start-up recorded, so that the checks below see only what the shots cause.
  st.s.w().events().clear();
  GV::a_PucajnEfekti();
  EXPECT_EQ(st.s.host_calls(), (std::vector<std::string>{"Vibrate()"}));
  // Runs past the closing of the panel between the two shots. The stored 10 must become 12, so
  // neither closing nor saving may reset the counter.
  st.s.run(1.1);
  GV::a_PucajnEfekti();
  EXPECT_EQ(GV::ukupno_metaka, 12);
  // The counter lives in memory; the menu screen stores it.
  EXPECT_TRUE(st.s.writes(pref::kShotCount).empty());
}

}  // namespace
}  // namespace gb
