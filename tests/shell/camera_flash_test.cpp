// camera_flash_test.cpp: the camera-flash setting: the menu screen's and the
// gun stage's checks, the toggle tap and the permission handshake with the
// host's answer.
#include <gtest/gtest.h>

#include "shell/_initScript_globalVar.h"
#include "shell/host_methods.h"
#include "shell/pref_keys.h"
#include "shell_world.h"
#include "stage/main_init.h"

namespace gb {
namespace {

using testing::FlashControls;
using testing::make_flash_controls;
using testing::make_panel;
using testing::make_screen;
using testing::settings_answers;
using testing::ShellWorld;
using GV = _initScript_globalVar;

enum class Marks { shown, hidden };

// One table drives both the menu-screen and the gun-stage test, so the two checks are held to the
// same results. They differ only in where the permission comes from.
struct CheckCase {
  const char* what;
  int stored;          // "FlashUkljucen"
  bool permission;     // what the host answers / what was remembered
  bool marks_before;   // checkmarks shown before the check
  int flash_after;     // start_init::FlashTurnedOn
  Marks marks_after;
  // Empty means the check must not write the setting at all.
  std::vector<std::string> writes;  // "FlashUkljucen" writes
};

// Without permission the result is off whatever was stored, and 0 is written even when 0 was
// already there. With permission a stored 2 is passed on to FlashTurnedOn unchanged and touches no
// checkmark; two rows with opposite marks_before prove that, since a check that set the marks
// either way would fail one of them.
const std::vector<CheckCase> kChecks = {
    {"granted, on", 1, true, false, 1, Marks::shown, {}},
    {"granted, off", 0, true, true, 0, Marks::hidden, {}},
    {"granted, another value leaves the marks (shown)", 2, true, true, 2, Marks::shown, {}},
    {"granted, another value leaves the marks (hidden)", 2, true, false, 2, Marks::hidden, {}},
    {"not granted forces off", 1, false, true, 0, Marks::hidden, {"0"}},
    {"not granted, already off", 0, false, false, 0, Marks::hidden, {"0"}},
};

void expect_marks(const FlashControls& f, Marks m) {
  if (m == Marks::shown)
    EXPECT_TRUE(f.shown());
  else
    EXPECT_TRUE(f.hidden());
}

TEST(FlashCheck, MenuScreenAsksTheHostOneSecondAfterLoading) {
  for (const CheckCase& c : kChecks) {
    SCOPED_TRACE(c.what);
    ShellWorld s;
    s.prefs().set_int(pref::kFlashOn, c.stored);
    s.host.answer_bool(host::kHasCameraPermission, c.permission);
    FlashControls f = make_flash_controls(s.w(), c.marks_before);
    // The set_int above counts as a write of the setting too. Clearing the events leaves only what
    // the check itself writes to be compared with c.writes.
    s.w().events().clear();

    // Besides the flash check, the menu screen asks for its banner when shown.
    auto flash_calls = [&] {
      // This is a copy, so erasing the banner call leaves the recorded calls as they are.
      std::vector<std::string> calls = s.host_calls();
      std::erase(calls, "ShowBanner()");
      return calls;
    };
    // The two runs bracket the one-second mark: nothing has been asked at 0.95 s, and the single
    // query is in by 1.05 s.
    s.run(0.95);
    EXPECT_TRUE(flash_calls().empty());
    s.run(0.1);

    EXPECT_EQ(flash_calls(), (std::vector<std::string>{"HasCameraaPremission"}));
    EXPECT_EQ(start_init::hasCameraPremission, c.permission);
    EXPECT_EQ(start_init::FlashTurnedOn, c.flash_after);
    expect_marks(f, c.marks_after);
    EXPECT_EQ(s.writes(pref::kFlashOn), c.writes);
    // Only rows in which the check wrote something can tell about flushing. In the others the
    // set_int of the setup may itself still be unsaved.
    if (!c.writes.empty()) {
      EXPECT_FALSE(s.prefs().dirty()) << "a change of the setting is flushed";
    }
  }
}

// A missing host counts as a refusal. The setup starts with the flash on and the marks shown, so
// the stored value and the marks both have to change. The check is called directly here, without
// the one-second wait.
TEST(FlashCheck, MenuScreenWithoutAHostForcesTheFlashOff) {
  ShellWorld s(/*with_host=*/false);
  s.prefs().set_int(pref::kFlashOn, 1);
  FlashControls f = make_flash_controls(s.w(), true);
  f.menu->provereZaFlash();
  EXPECT_FALSE(start_init::hasCameraPremission);
  EXPECT_EQ(start_init::FlashTurnedOn, 0);
  EXPECT_TRUE(f.hidden());
  EXPECT_EQ(s.prefs().get_int(pref::kFlashOn), 0);
}

// The failed call ends the check at that point, so neither the "granted" nor the "not granted"
// branch is taken: the stored 1 and the shown marks survive. The failure ends up in the log as a
// script error and does not stop the run.
TEST(FlashCheck, FailingPermissionQueryEndsTheMenuCheck) {
  ShellWorld s;
  s.prefs().set_int(pref::kFlashOn, 1);
  s.host.fail(host::kHasCameraPermission);
  FlashControls f = make_flash_controls(s.w(), true);
  s.run(1.1);
  EXPECT_EQ(s.host.count(host::kHasCameraPermission), 1u);
  EXPECT_TRUE(scene::log().has("script.error"));
  // Nothing after the failed call ran.
  EXPECT_TRUE(f.shown());
  EXPECT_EQ(s.prefs().get_int(pref::kFlashOn), 1);
}

// The gun stage reads start_init::hasCameraPremission, which the menu check fills in from the
// host's answer. The test sets it by hand in place of that earlier check.
TEST(FlashCheck, GunStageUsesTheRememberedPermission) {
  for (const CheckCase& c : kChecks) {
    SCOPED_TRACE(c.what);
    ShellWorld s;
    s.prefs().set_int(pref::kFlashOn, c.stored);
    FlashControls f = make_flash_controls(s.w(), c.marks_before);
    f.menu->object().set_active(false);  // the gun stage is showing
    start_init::hasCameraPremission = c.permission;
    auto& stage = make_screen(s.w(), "_init", true);
    auto panel = make_panel(s.w());
    auto& controller = s.w().add_script<main_init>(stage);
    // The check opens and closes this panel, so it has to be assigned before provereZaFlash() is
    // called.
    controller.PanelSettings = panel.root;
    s.w().events().clear();

    controller.provereZaFlash();

    EXPECT_TRUE(s.host_calls().empty()) << "the gun stage does not ask the host";
    EXPECT_EQ(start_init::FlashTurnedOn, c.flash_after);
    expect_marks(f, c.marks_after);
    EXPECT_EQ(s.writes(pref::kFlashOn), c.writes);
    // The stage's settings panel was opened and closed: loaded, saved, told.
    EXPECT_FALSE(panel.root->active_self());
    // Exactly one write of the toggles: the save made when the panel closes.
    EXPECT_EQ(s.writes(pref::kToggles).size(), 1u);
    EXPECT_EQ(settings_answers(s.w(), "_init"), 1);
  }
}

// A stored 1 is switched to 0, while 0 and 2 both go to 1, so a value of 2 is treated as off by
// the tap. The new value goes to the static, the store and the marks together, and is flushed at
// once.
TEST(FlashToggle, WithPermissionTheTapSwitchesTheFlash) {
  struct Case {
    int stored;
    int after;
    Marks marks;
  };
  for (const Case& c : std::vector<Case>{{0, 1, Marks::shown}, {1, 0, Marks::hidden}, {2, 1, Marks::shown}}) {
    SCOPED_TRACE(c.stored);
    ShellWorld s;
    s.prefs().set_int(pref::kFlashOn, c.stored);
    FlashControls f = make_flash_controls(s.w(), false);
    start_init::hasCameraPremission = true;
    f.menu->AskForCameraPremission();
    EXPECT_EQ(start_init::FlashTurnedOn, c.after);
    EXPECT_EQ(s.prefs().get_int(pref::kFlashOn), c.after);
    EXPECT_FALSE(s.prefs().dirty());
    expect_marks(f, c.marks);
    EXPECT_TRUE(s.host_calls().empty());
  }
}

// The permission is not set here, unlike in the test above, so the tap can only send the request.
// The setting waits for the host's answer.
TEST(FlashToggle, WithoutPermissionTheTapOnlyAsksTheHost) {
  ShellWorld s;
  FlashControls f = make_flash_controls(s.w(), false);
  f.menu->AskForCameraPremission();
  EXPECT_EQ(s.host_calls(), (std::vector<std::string>{"RequestCameraPremission"}));
  EXPECT_TRUE(f.hidden());
  // has() is asked because get_int() gives 0 for an absent key as well, which would hide a stored
  // "off".
  EXPECT_FALSE(s.prefs().has(pref::kFlashOn));
}

// Unlike a failing query in the menu check, a failing request is caught inside the tap: the caller
// sees no exception and the log gets an entry of its own kind.
TEST(FlashToggle, FailedPermissionRequestIsLoggedAndClearsThePermission) {
  ShellWorld s;
  s.host.fail(host::kRequestCameraPermission);
  FlashControls f = make_flash_controls(s.w(), false);
  EXPECT_NO_THROW(f.menu->AskForCameraPremission());
  EXPECT_TRUE(scene::log().has("flash.permission_request_failed"));
  EXPECT_FALSE(start_init::hasCameraPremission);
  EXPECT_TRUE(f.hidden());
}

TEST(FlashToggle, WithoutAHostTheTapDoesNothing) {
  ShellWorld s(/*with_host=*/false);
  FlashControls f = make_flash_controls(s.w(), false);
  f.menu->AskForCameraPremission();
  EXPECT_TRUE(f.hidden());
  EXPECT_FALSE(s.prefs().has(pref::kFlashOn));
}

// The answer is matched without regard to case or surrounding white space. Text that is neither
// true nor false, such as "yes", "1" or "Truee", leaves the permission as it was. A false answer
// takes the permission away but does not write the flash setting.
TEST(PermissionAnswer, TrueGrantsAndTurnsTheFlashOnFalseOnlyRefuses) {
  struct Case {
    const char* answer;
    bool granted_before;
    bool granted_after;
    bool flash_on;  // setting turned on (stored 1, marks shown)
  };
  // For the unrecognised answers granted_before equals granted_after, with both true and false
  // among them, so neither "grant" nor "refuse" could pass as the fallback. The recognised ones
  // start from the opposite value, so the answer has to change it.
  const std::vector<Case> cases = {
      {"True", false, true, true},   {"true", false, true, true},     {"TRUE", false, true, true},
      {" True\n", false, true, true}, {"False", true, false, false},  {"false", true, false, false},
      {"fALSE", true, false, false}, {"yes", true, true, false},      {"1", false, false, false},
      {"", true, true, false},       {"Truee", false, false, false},  {"no", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("answer \"") + c.answer + "\"");
    ShellWorld s;
    FlashControls f = make_flash_controls(s.w(), false);
    start_init::hasCameraPremission = c.granted_before;
    scene::GameObject& o = s.w().create(host::kGlobalVarObject);
    o.set_active(false);
    auto& gv = s.w().add_script<GV>(o);
    o.set_active(true);
    s.w().events().clear();

    gv.GivePremissionToCameraFromAS(c.answer);

    EXPECT_EQ(start_init::hasCameraPremission, c.granted_after);
    EXPECT_EQ(start_init::FlashTurnedOn, c.flash_on ? 1 : 0);
    // No write at all is expected for a refusal, not a write of "0".
    EXPECT_EQ(s.writes(pref::kFlashOn), c.flash_on ? std::vector<std::string>{"1"} : std::vector<std::string>{});
    if (c.flash_on) {
      EXPECT_TRUE(f.shown());
      EXPECT_FALSE(s.prefs().dirty());
    } else {
      EXPECT_TRUE(f.hidden());
    }
  }
}

// Runs the whole path once for each answer: tap, request, host message, setting, and finally the
// shot that reads the result.
TEST(PermissionAnswer, HandshakeThroughTheHost) {
  // Tap without permission, the host answers by callback, the next shot flashes.
  for (const char* answer : {"True", "False"}) {
    SCOPED_TRACE(answer);
    const bool granted = std::string(answer) == "True";
    ShellWorld s;
    FlashControls f = make_flash_controls(s.w(), false);
    // The message sent below is addressed by object name, so the object must carry this one.
    scene::GameObject& o = s.w().create(host::kGlobalVarObject);
    s.w().add_script<GV>(o);

    f.menu->AskForCameraPremission();
    EXPECT_TRUE(f.hidden()) << "nothing changes before the answer";
    s.host.send({host::kGlobalVarObject, host::kCameraPermissionAnswer, answer});
    // One frame is enough for the answer to arrive and take effect.
    s.run(1.0 / 60);

    EXPECT_EQ(start_init::hasCameraPremission, granted);
    EXPECT_EQ(f.shown(), granted);
    EXPECT_EQ(s.prefs().get_int(pref::kFlashOn), granted ? 1 : 0);
    // Forgets the calls made so far, so the count below belongs to this one shot.
    s.host.clear();
    GV::a_PucajnEfekti();
    EXPECT_EQ(s.host.count(host::kFlash), granted ? 1u : 0u);
  }
}

}  // namespace
}  // namespace gb
