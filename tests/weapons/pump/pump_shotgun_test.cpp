// pump_shotgun_test.cpp: the pump shotgun with the two-half fore-end, opened
// from the extra-models page and played by its action buttons: loose shells
// tapped into the tube (5, and a sixth once one is chambered), one shot a
// pump stroke, a live shell pumped out, the loading gate and the safety that
// never blocks a shot, unlimited ammunition and the advertisement every 30
// shots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_description.h"
#include "platform/headless/headless_app.h"
#include "platform/headless/test_driver.h"
#include "scene/events.h"
#include "scene/host.h"
#include "scene/log.h"
#include "scene/object.h"
#include "scene/ui.h"
#include "scene/world.h"
#include "shell/host_methods.h"
#include "shell/settings_toggle.h"
#include "shell/stored_settings.h"
#include "weapons/pump/sp_bullet.h"
#include "weapons/pump/sp_clip_button.h"
#include "weapons/pump/sp_lock.h"
#include "weapons/pump/sp_reload_right_script.h"
#include "weapons/pump/sp_trigger.h"
#include "weapons/pump/spas_bullets.h"

namespace gb {
namespace {

constexpr const char* kModel = "Chainsaw 500";
constexpr const char* kShot = "shot_12ga_pump_";

platform::HeadlessOptions options() {
  platform::HeadlessOptions o;
  o.game = &gb::game_description();
  o.resources = GB_BUILD_DIR "/resources";
  o.fake_http = true;
  o.echo_log = false;
  return o;
}

struct PumpStage {
  platform::TestDriver d{options()};
  // `toggles_on`: stored settings toggles switched on before the game starts.
  explicit PumpStage(const std::vector<SettingsToggle>& toggles_on = {}) {
    scene::log().clear();
    settings::write_toggles(d.world().prefs(), toggles_with(toggles_on));
    d.continue_loading();
    d.pick_model(kModel);
  }
  // Taps the loose shell (button 5) and waits until it is in and a new one lies there.
  void load(int shells) {
    for (int i = 0; i < shells; ++i) {
      d.button(5);
      d.wait(1.3);
    }
  }
  void stroke() {
    d.button(2);
    d.wait(0.3);
  }
  void pump() {
    stroke();
    stroke();
  }
  // Shots heard while the fire button is held for `seconds`.
  int fire(double seconds = 0.6) {
    const std::size_t from = d.events().size();
    d.hold_button(1, seconds);
    d.wait(0.2);
    return count_sounds(from, kShot);
  }
  int count_sounds(std::size_t from, const std::string& prefix) {
    int n = 0;
    for (std::size_t i = from; i < d.events().size(); ++i) {
      const scene::Event& e = d.events()[i];
      if (e.kind == "sound" && e.get("clip") && e.get("clip")->rfind(prefix, 0) == 0) ++n;
    }
    return n;
  }
  std::string label() {
    scene::GameObject* o = d.world().find(spas_bullets::kLabelName);
    auto* t = o ? o->get<scene::Text>() : nullptr;
    return t ? t->text() : "(no label)";
  }
};

std::string errors() {
  std::string s;
  for (const scene::LogEntry& e : scene::log().errors()) s += e.id + ": " + e.text + "\n";
  return s;
}

TEST(PumpShotgun, LoadsFivePlusOneAndFiresOneShotAPumpStroke) {
  PumpStage g;
  ASSERT_NE(g.d.world().find("Chainsaw_500"), nullptr);
  EXPECT_EQ(g.fire(), 0) << "nothing chambered";
  g.load(5);
  EXPECT_EQ(spas_bullets::Bullets_SP, 5);
  EXPECT_TRUE(spas_bullets::full_sp);
  g.load(1);
  EXPECT_EQ(spas_bullets::Bullets_SP, 5) << "a full tube refuses a sixth shell while nothing is chambered";
  EXPECT_EQ(g.fire(), 0) << "the action was never worked";

  g.pump();
  EXPECT_TRUE(sp_reload_right_script::sp_OnceReloaded);
  EXPECT_FALSE(spas_bullets::full_sp) << "with a shell chambered the tube takes one more";
  g.load(1);
  EXPECT_EQ(spas_bullets::Bullets_SP, 6);
  EXPECT_EQ(g.label(), "6/5");
  g.load(1);
  EXPECT_EQ(spas_bullets::Bullets_SP, 6) << "five in the tube and one chambered is full";

  for (int left = 5; left >= 0; --left) {
    SCOPED_TRACE(left);
    EXPECT_EQ(g.fire(1.0), 1) << "a held trigger fires once: the spent shell stays until the pump is worked";
    EXPECT_EQ(spas_bullets::Bullets_SP, left);
    g.stroke();
    EXPECT_EQ(g.fire(), 0) << "the action is open";
    g.stroke();
  }
  EXPECT_FALSE(sp_reload_right_script::sp_OnceReloaded) << "the counter unchambers an empty gun";
  const std::size_t from = g.d.events().size();
  EXPECT_EQ(g.fire(), 0);
  EXPECT_GE(g.count_sounds(from, "dry_click"), 2) << "nothing chambered and no shells: a click for each";
  EXPECT_EQ(errors(), "");
}

TEST(PumpShotgun, PumpingOutALiveShellCostsOneAndASpentHullNothing) {
  PumpStage g;
  g.load(3);
  g.pump();
  EXPECT_EQ(spas_bullets::Bullets_SP, 3);
  g.pump();
  EXPECT_EQ(spas_bullets::Bullets_SP, 2) << "the chambered live shell was thrown out";
  EXPECT_EQ(g.fire(), 1);
  EXPECT_EQ(spas_bullets::Bullets_SP, 1);
  g.pump();
  EXPECT_EQ(spas_bullets::Bullets_SP, 1) << "the spent hull leaves the count as it is";
  EXPECT_EQ(g.fire(), 1);
  EXPECT_EQ(errors(), "");
}

// The safety moves and clicks in both directions, and fires in both.
TEST(PumpShotgun, TheSafetyNeverBlocksAShot) {
  PumpStage g;
  g.load(2);
  for (bool safe : {true, false}) {
    SCOPED_TRACE(safe ? "safe" : "fire");
    EXPECT_EQ(sp_lock::sp_locked, safe);
    g.pump();
    EXPECT_EQ(g.fire(), 1);
    const std::size_t from = g.d.events().size();
    g.d.button(3);
    g.d.wait(0.2);
    EXPECT_EQ(g.count_sounds(from, "tang_safety"), 1);
    EXPECT_EQ(sp_lock::sp_fire, safe);
  }
  EXPECT_EQ(errors(), "");
}

TEST(PumpShotgun, TheGateGoesUpAndDownButNotWhileAShellFlies) {
  PumpStage g;
  EXPECT_FALSE(sp_clip_button::sp_clip);
  g.d.button(4);
  g.d.wait(0.2);
  EXPECT_TRUE(sp_clip_button::sp_clip);
  g.d.button(4);
  g.d.wait(0.2);
  EXPECT_FALSE(sp_clip_button::sp_clip);
  g.d.button(5);
  g.d.wait(0.1);
  ASSERT_TRUE(sp_bullet::wn_shell_anim_run);
  g.d.button(4);
  EXPECT_FALSE(sp_clip_button::sp_clip) << "refused while a shell flies into the tube";
  g.d.wait(1.3);
  EXPECT_FALSE(sp_bullet::wn_shell_anim_run);
  g.d.button(4);
  g.d.wait(0.2);
  EXPECT_TRUE(sp_clip_button::sp_clip);
  g.pump();
  EXPECT_FALSE(sp_reload_right_script::sp_reloaded) << "the forward stroke clears the open-with-gate flag";
  EXPECT_EQ(g.fire(), 1) << "loading and firing do not depend on the gate";
  EXPECT_EQ(errors(), "");
}

// Unlimited ammunition: the count never falls, and every shot still wants
// both pump strokes.
TEST(PumpShotgun, UnlimitedAmmunitionNeverEmptiesTheTube) {
  PumpStage g({SettingsToggle::unlimited_ammo});
  g.load(1);
  g.pump();
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(g.fire(0.5), 1);
    EXPECT_EQ(g.fire(0.3), 0) << "the spent shell is still chambered";
    g.pump();
  }
  EXPECT_EQ(spas_bullets::Bullets_SP, 1);
  EXPECT_EQ(g.label(), "1/5");
  g.pump();
  EXPECT_EQ(spas_bullets::Bullets_SP, 1) << "a live shell pumped out costs nothing either";
  EXPECT_EQ(errors(), "");
}

// The stage left with the pump back (or forward with a shell chambered) and
// the model picked again: the new shotgun starts as every new one does,
// pump forward and nothing chambered, so its first stroke goes back and the
// usual load, pump and shot follow.
TEST(PumpShotgun, PickedAgainAfterLeavingMidStrokeItStartsWithThePumpForward) {
  struct Case {
    const char* what;
    int strokes;  // after one shell: 1 leaves the pump back, 2 leaves a shell chambered
  };
  for (const Case& c : {Case{"pump back", 1}, Case{"a shell chambered", 2}}) {
    SCOPED_TRACE(c.what);
    PumpStage g;
    g.load(1);
    for (int i = 0; i < c.strokes; ++i) g.stroke();
    g.d.back();
    g.d.wait(1);
    g.d.pick_model(kModel);
    EXPECT_FALSE(sp_reload_right_script::reload_part_back_sp) << "the pump starts forward";
    EXPECT_FALSE(sp_reload_right_script::sp_OnceReloaded) << "nothing chambered";
    EXPECT_EQ(g.fire(), 0);
    const std::size_t from = g.d.events().size();
    g.stroke();
    EXPECT_EQ(g.count_sounds(from, "pump_back"), 1) << "the first stroke goes back";
    g.load(1);
    g.stroke();
    EXPECT_EQ(g.fire(), 1) << "loaded, pumped, fired";
    EXPECT_EQ(errors(), "");
  }
}

// After 30 shots the next stroke asks the host for an advertisement, goes on
// as a stroke and starts the count again; a failing host loses nothing.
TEST(PumpShotgun, AdvertisementAtTheStrokeAfterThirtyShots) {
  PumpStage g({SettingsToggle::unlimited_ammo});
  g.d.host_fail(host::kMagazineAdvert);
  g.load(1);
  g.pump();
  for (int i = 0; i < 29; ++i) {
    ASSERT_EQ(g.fire(0.2), 1) << i;
    g.pump();
  }
  EXPECT_EQ(g.d.host().count(host::kMagazineAdvert), 0u) << "29 shots";
  ASSERT_EQ(g.fire(0.2), 1);
  EXPECT_EQ(sp_trigger::P, 30);
  EXPECT_EQ(g.d.host().count(host::kMagazineAdvert), 0u) << "asked at a stroke, not at the shot";
  g.stroke();
  EXPECT_EQ(g.d.host().count(host::kMagazineAdvert), 1u);
  EXPECT_EQ(sp_trigger::P, 0);
  EXPECT_TRUE(sp_reload_right_script::reload_part_back_sp) << "the stroke went on";
  g.stroke();
  EXPECT_EQ(g.fire(0.2), 1);
  g.pump();
  EXPECT_EQ(g.d.host().count(host::kMagazineAdvert), 1u) << "the count starts again";
}

}  // namespace
}  // namespace gb
