// ak_test.cpp: the AK, the extra model of the prefix line, opened from the
// extra-models page and played with its action buttons: the four-position
// selector (safe, automatic, single shots, and automatic again on the way
// back), a magazine emptied at its rate with one case copy under "Caure" per
// shot, a chambered round pulled out as a copy under "Metkovi", the paddle
// catch, the advertisement after three magazines' worth of shots, unlimited
// ammunition and its sound levels.
#include <gtest/gtest.h>

#include "../sound_loudness.h"
#include "model_stage.h"
#include "scene/audio_source.h"
#include "stage/shakeRotate.h"
#include "weapons/models/ak47_bullets.h"
#include "weapons/models/ak_lock.h"
#include "weapons/models/ak_reload_script.h"
#include "weapons/models/ak_trigger.h"

namespace gb::models_test {
namespace {

constexpr const char* kName = "AK-007";

// The AK as the table's tests play a weapon: its objects and sounds.
const ModelCase kAk = {-1, "AK_007", "ak_trigger", 30, "shot_762x39_ak", "ak", "ak47_recoil_back", "ak_lock", "AK_007_clip_full",
                       "ak_clip_down", "ak_clip_up", "AK_007_trigger", "AK_007_reload_part", "AK_007_lock", "", ""};

struct Ak {
  GenericStage g;
  Player p{g, kAk};
  explicit Ak(std::vector<SettingsToggle> toggles = {}) : g(generic_test::StageOptions{8, std::move(toggles), -1, 1, kName}) {}
  void magazine() { p.magazine(); }
  void cock() { p.cock(); }
  void lever(int steps = 1) {
    for (int i = 0; i < steps; ++i) {
      g.d.button(3);
      g.d.wait(0.15);
    }
  }
  int fire(double seconds) {
    const std::size_t m = g.mark();
    p.fire(seconds);
    return g.shots(m);
  }
  std::size_t copies(const char* anchor, const std::string& name) {
    std::size_t n = 0;
    for (const scene::GameObject* c : g.obj(anchor).children()) n += c->name() == name;
    return n;
  }
};

TEST(AK, SelectorRingSafeAutoSemiAndAutoAgain) {
  Ak a;
  a.magazine();
  a.cock();
  struct Position {
    const char* name;
    const char* step;  // the lever's clip on the way here
    int min_shots, max_shots;
  } ring[] = {{"safe", nullptr, 0, 0},
              {"auto", "ak_mode_locked-auto", 5, 6},
              {"semi", "ak_mode_auto-semi", 1, 1},
              {"round", "ak_mode_semi-auto", 5, 6},
              {"safe", "ak_mode_auto-locked", 0, 0}};
  for (const Position& p : ring) {
    SCOPED_TRACE(p.name);
    std::size_t m = a.g.mark();
    if (p.step) {
      a.lever();
      EXPECT_EQ(a.g.since(m, "clip", "AK_007_lock"), (std::vector<std::string>{p.step}));
      EXPECT_EQ(a.g.sounds(m, "ak_selector"), 1);
    }
    const int shots = a.fire(0.5);
    EXPECT_GE(shots, p.min_shots);
    EXPECT_LE(shots, p.max_shots);
  }
  EXPECT_TRUE(ak_lock::ak_locked);
  EXPECT_TRUE(a.g.errors().empty()) << a.g.errors().front();
}

TEST(AK, EmptiesAMagazineWithACaseCopyPerShot) {
  Ak a({kVibration});
  EXPECT_EQ(a.g.label(), "0/30");
  std::size_t m = a.g.mark();
  EXPECT_EQ(a.fire(0.3), 0);
  EXPECT_EQ(a.g.sounds(m, "ak_dry"), 1) << "the first tick clicks, whatever the state";
  a.magazine();
  a.cock();
  a.lever();
  m = a.g.mark();
  const double start = a.g.now();
  a.g.d.hold_button(1, 3.5);
  a.g.d.wait(1.2);
  EXPECT_EQ(a.g.label(), "0/30");
  EXPECT_FALSE(ak_reload_script::ak_OnceReloaded);
  EXPECT_EQ(a.g.shots(m), 30);
  EXPECT_EQ(a.g.sounds(m, "ak_dry"), 1);
  EXPECT_LE(a.g.time_of(m, "sound", "shot_762x39_ak") - start, 1.0 / 60 + 1e-6);
  EXPECT_EQ(a.copies("Caure", "ShellAnimHold(Clone)"), 30u) << "one case copy a shot, never removed by the trigger";
  EXPECT_EQ(a.g.sounds(m, "ak_case_out"), 30) << "each copy flicks out with the case's sound";
  EXPECT_EQ(a.g.sounds(m, "ak_case") - a.g.sounds(m, "ak_case_out"), 30) << "and lands";
  EXPECT_EQ(a.g.bursts(m, "Caure"), 0) << "no particle cases";
  EXPECT_EQ(a.g.clips(m, "ak_trigger_pull_off", "AK_007_trigger"), 31) << "the pull and each shot";
  EXPECT_EQ(a.g.clips(m, "ak_reload_part_back", "AK_007_reload_part"), 30);
  EXPECT_EQ(a.g.clips(m, "ak_reload_part_fwd", "AK_007_reload_part"), 30);
  EXPECT_EQ(a.g.clips(m, "ak47_recoil_back", "MasterParent"), 60);
  EXPECT_EQ(ak_trigger::P, 30);
  EXPECT_EQ(a.g.host_calls("Vibrate"), 30) << "the shot effects once a shot";
  // Each copy shows the calibre's case and plays one of the five flights.
  for (const std::string& clip : a.g.since(m, "clip", "ShellAnimHold(Clone)")) EXPECT_EQ(clip.rfind("m16_shell_anim_", 0), 0u) << clip;
  EXPECT_TRUE(a.g.errors().empty()) << a.g.errors().front();
}

// The handle on a chambered round: the round is pulled out as a copy under
// "Metkovi" and lands 0.9 s later; no tilt. A drop keeps the chambered round.
TEST(AK, TheHandleThrowsOutAChamberedRoundAsACopy) {
  Ak a;
  a.magazine();
  a.cock();
  EXPECT_EQ(a.g.label(), "30/30");
  const float tilt = shakeRotate::rotate;
  std::size_t m = a.g.mark();
  a.g.d.press("btn_gun_meny_2");
  a.g.d.wait(0.3);
  EXPECT_EQ(shakeRotate::rotate, tilt) << "the AK's handle does not tilt the weapon";
  a.g.d.release();
  a.g.d.wait(1.0);
  EXPECT_EQ(a.g.label(), "29/30");
  EXPECT_EQ(a.copies("Metkovi", "AnimHold_Bullet_Rif(Clone)"), 1u);
  EXPECT_EQ(a.g.sounds(m, "ak_round_drop"), 1);
  EXPECT_EQ(a.g.bursts(m, "Meci"), 0);
  EXPECT_TRUE(ak_reload_script::ak_OnceReloaded);
  // The magazine out: the chambered round stays; the catch pulled up, let go
  // with the release; the magazine's sounds on the catch too.
  m = a.g.mark();
  a.magazine();
  EXPECT_EQ(a.g.label(), "1/30");
  EXPECT_EQ(a.g.since(m, "clip", "AK_007_clip_button"), (std::vector<std::string>{"ak_clip_button_pull_up", "ak_clip_button_pull_off"}));
  EXPECT_EQ(a.g.since(m, "sound", "AK_007_clip_button"), (std::vector<std::string>{"ak_mag_out"}));
  EXPECT_EQ(a.g.sounds(m, "ak_mag_out"), 2);
  m = a.g.mark();
  a.magazine();
  EXPECT_EQ(a.g.label(), "31/30");
  EXPECT_EQ(a.g.sounds(m, "ak_mag_in"), 2);
  EXPECT_TRUE(a.g.errors().empty()) << a.g.errors().front();
}

// The first drop after 3 x 30 shots asks for an advertisement once and starts
// the count again; a drop at 89 does not. Unlimited ammunition keeps the count.
TEST(AK, AdvertisementAfterThreeMagazinesAndUnlimitedAmmunition) {
  {
    Ak a;
    a.magazine();
    a.cock();
    a.lever(2);  // single shots
    ak_trigger::P = 88;
    a.fire(0.01);
    ASSERT_EQ(ak_trigger::P, 89);
    a.magazine();
    EXPECT_EQ(a.g.host_calls("reklama_Home_NoAdmob"), 0);
    a.magazine();
    a.fire(0.01);
    a.magazine();
    EXPECT_EQ(a.g.host_calls("reklama_Home_NoAdmob"), 1);
    EXPECT_EQ(ak_trigger::P, 0);
  }
  Ak a({kUnlimited});
  a.magazine();
  a.cock();
  a.lever();
  EXPECT_GE(a.fire(1.0), 9);
  EXPECT_EQ(a.g.label(), "30/30");
  EXPECT_TRUE(a.g.errors().empty()) << a.g.errors().front();
}

TEST(AK, SoundsSitBelowTheShotByTheTable) {
  using weapons_test::loudness;
  Ak a;
  auto volume = [&](const char* object) { return double(a.g.obj(object).get<scene::AudioSource>()->volume); };
  const double level = loudness("shot_762x39_ak_1", volume("AK_007_trigger"));
  for (const char* take : {"_2", "_3"}) EXPECT_NEAR(loudness(std::string("shot_762x39_ak") + take, volume("AK_007_trigger")), level, 2) << take;
  struct Case {
    const char* sound;
    const char* source;
    double below_min, below_max;
  } cases[] = {
      {"ak_dry", "AK_007_trigger", 12, 20},         {"ak_charge_back", "AK_007_reload_part", 12, 20},
      {"ak_charge_fwd", "AK_007_reload_part", 12, 20}, {"ak_mag_out", "AK_007_clip_full", 12, 20},
      {"ak_mag_in", "AK_007_clip_full", 12, 20},    {"ak_selector", "AK_007_lock", 12, 20},
      {"ak_case", "AK_007_trigger", 25, 30},        {"ak_case_out", "SoundObj", 25, 30},
      {"ak_round_drop", "AK_007_reload_part", 25, 30},
  };
  for (const Case& c : cases) {
    const double below = level - loudness(c.sound, volume(c.source));
    EXPECT_GE(below, c.below_min) << c.sound << ": too loud";
    EXPECT_LE(below, c.below_max) << c.sound << ": too quiet";
  }
}

}  // namespace
}  // namespace gb::models_test
