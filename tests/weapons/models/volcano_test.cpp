// volcano_test.cpp: the rotary machine gun played through its real template
// with its action buttons (1 fire, 3 the switch, 4 the box): the barrels
// spinning while it is on and coasting when it is switched off, the dry
// clicks of each reason it cannot fire, a whole box held through, a box
// swapped, and the advertisement after four boxes' worth of shots.
#include <gtest/gtest.h>

#include <cmath>

#include "../sound_loudness.h"
#include "model_stage.h"
#include "scene/audio_source.h"
#include "weapons/models/bullets_vul.h"
#include "weapons/models/lock_script_vul.h"
#include "weapons/models/trigger_script_vul.h"
#include "weapons/models/vulcan_cyl.h"

namespace gb::models_test {
namespace {

constexpr int kVolcano = 14;

struct Volcano {
  GenericStage g{{kVolcano, {}}};
  void box() {
    g.d.button(4);
    g.d.wait(0.4);
  }
  void switch_over() { g.d.button(3); }
  void fire(double seconds) {
    g.d.hold_button(1, seconds);
    g.d.wait(0.3);
  }
  // The cluster's turn about its axis, in degrees (0..360).
  double turn() {
    const scene::Quat q = g.obj("Cylindar").local_rotation();
    double a = 2 * std::atan2(double(q.x), double(q.w)) * 180 / M_PI;
    return std::fmod(a + 720, 360);
  }
  int whirrs(std::size_t from) { return static_cast<int>(g.since(from, "sound", "Cylindar").size()); }
};

// The angle a step count stands for, in 0..360.
double angle_of(int steps) { return std::fmod(steps * double(vulcan_cyl::kStepDegrees), 360); }

double apart(double a, double b) {
  const double d = std::fabs(a - b);
  return std::min(d, 360 - d);
}

TEST(Volcano, SwitchedOnTheBarrelsSpinAndSwitchedOffTheyCoastFourSteps) {
  Volcano v;
  const int rest = vulcan_cyl::pozicija;
  v.g.d.wait(0.5);
  EXPECT_EQ(vulcan_cyl::pozicija, rest) << "off, the barrels stand";
  std::size_t m = v.g.mark();
  v.switch_over();
  EXPECT_EQ(v.g.since(m, "sound", "lock"), (std::vector<std::string>{"vul_spin"}));
  EXPECT_FALSE(lock_script_vul::lock_locked);
  v.g.d.wait(0.29);
  EXPECT_EQ(vulcan_cyl::pozicija, rest) << "spinning up for 0.3 s";
  v.g.d.wait(1.2);  // 0.3 s + ten steps 0.12 s apart, within a frame
  const int on = vulcan_cyl::pozicija - rest;
  EXPECT_GE(on, 9);
  EXPECT_LE(on, 10);
  EXPECT_EQ(v.whirrs(m), on) << "a whirr on each step";
  // Switched off: the wind-down and four more steps, then the cluster rests on its last step.
  m = v.g.mark();
  const int at_off = vulcan_cyl::pozicija;
  v.switch_over();
  EXPECT_TRUE(lock_script_vul::lock_locked);
  const std::vector<std::string> lock = v.g.since(m, "sound", "lock");
  EXPECT_EQ(lock, (std::vector<std::string>{"vul_end", "vul_spin"}));
  v.g.d.wait(0.2);
  const double coasting = v.turn();
  v.g.d.wait(3);
  EXPECT_EQ(vulcan_cyl::pozicija, at_off + 4);
  EXPECT_GT(apart(coasting, v.turn()), 1) << "still turning while it coasts";
  EXPECT_LT(apart(v.turn(), angle_of(vulcan_cyl::pozicija)), 0.5) << "at rest on its last step";
  EXPECT_TRUE(v.g.errors().empty()) << v.g.errors().front();
}

// A quick on-off-on leaves only the newest sequence: the barrels keep stepping at the running pace.
TEST(Volcano, AQuickOffAndOnAgainKeepsOnlyTheNewestSequence) {
  Volcano v;
  v.switch_over();
  v.g.d.wait(0.6);
  v.switch_over();
  v.g.d.wait(0.05);
  v.switch_over();
  v.g.d.wait(0.5);  // the spin-up again and its first steps
  const int from = vulcan_cyl::pozicija;
  v.g.d.wait(1.2);
  EXPECT_GE(vulcan_cyl::pozicija - from, 9);
  EXPECT_LE(vulcan_cyl::pozicija - from, 10);
  EXPECT_FLOAT_EQ(vulcan_cyl::rotateFloat, lock_script_vul::kRunBlend) << "no coast left running";
}

// The first tick of a press clicks once per reason the gun cannot fire, and nothing fires.
TEST(Volcano, DryClicksForEachReasonAndNoShot) {
  struct Case {
    const char* what;
    bool box, on;
    int clicks;
  } cases[] = {{"off, no box", false, false, 3}, {"off, box on", true, false, 1}, {"on, no box", false, true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Volcano v;
    if (c.box) v.box();
    if (c.on) {
      v.switch_over();
      v.g.d.wait(0.5);
    }
    const int steps = vulcan_cyl::pozicija;
    std::size_t m = v.g.mark();
    v.fire(1);
    EXPECT_EQ(v.g.since(m, "sound", "trigger"), std::vector<std::string>(static_cast<std::size_t>(c.clicks), "vul_dry"));
    EXPECT_EQ(v.g.shots(m), 0);
    EXPECT_EQ(trigger_script_vul::P, 0);
    if (!c.on) {
      EXPECT_EQ(vulcan_cyl::pozicija, steps) << "the barrels do not turn";
    }
  }
}

// A box held through: 100 shots 0.15 s apart, each a barrel step on top of the spin,
// a case and the belt links out, then the trigger only clicks.
TEST(Volcano, HoldingFireEmptiesTheBoxAndEachShotStepsTheBarrels) {
  Volcano v;
  v.box();
  EXPECT_EQ(v.g.label(), "100/100");
  v.switch_over();
  v.g.d.wait(0.4);
  // The spin alone over the time the box takes to empty, then the same time firing.
  int before = vulcan_cyl::pozicija;
  v.g.d.wait(18);
  const int spin = vulcan_cyl::pozicija - before;
  before = vulcan_cyl::pozicija;
  std::size_t m = v.g.mark();
  v.g.d.hold_button(1, 16);
  v.g.d.wait(2);
  EXPECT_EQ(v.g.shots(m), 100);
  EXPECT_EQ(bullets_vul::Bullets, 0);
  EXPECT_EQ(v.g.label(), "0/100");
  EXPECT_EQ(trigger_script_vul::P, 100);
  EXPECT_EQ(v.g.bursts(m, "Caure"), 100) << "one case a shot";
  EXPECT_EQ(v.g.sounds(m, "vul_links"), 100);
  EXPECT_NEAR(vulcan_cyl::pozicija - before, spin + 100, 1) << "a step a shot on top of the spin";
  m = v.g.mark();
  v.fire(0.5);
  EXPECT_EQ(v.g.shots(m), 0);
  EXPECT_EQ(v.g.since(m, "sound", "trigger"), (std::vector<std::string>{"vul_dry"})) << "empty: one click";
  EXPECT_TRUE(v.g.errors().empty()) << v.g.errors().front();
}

// Detaching a box with rounds left loses them; the next box is full.
TEST(Volcano, SwappingTheBoxLosesTheRoundsLeftAndGivesAFullOne) {
  Volcano v;
  v.box();
  v.switch_over();
  v.g.d.wait(0.4);
  v.g.d.hold_button(1, 0.15 * 62 + 0.05);  // 63 ticks, one shot each
  v.g.d.wait(0.3);
  ASSERT_EQ(bullets_vul::Bullets, 37);
  std::size_t m = v.g.mark();
  v.box();
  EXPECT_EQ(v.g.label(), "0/100");
  EXPECT_EQ(v.g.clips(m, "clip_down", "clip_full"), 1);
  EXPECT_EQ(v.g.since(m, "sound", "clip_full"), (std::vector<std::string>{"vul_mag_out"}));
  m = v.g.mark();
  v.fire(0.5);
  EXPECT_EQ(v.g.shots(m), 0) << "no box, no shot";
  v.box();
  EXPECT_EQ(v.g.label(), "100/100");
  m = v.g.mark();
  v.fire(0.01);
  EXPECT_EQ(v.g.shots(m), 1);
  EXPECT_EQ(v.g.label(), "99/100");
}

// The first detach after 400 shots asks for an advertisement and counts again; one shot short does not.
TEST(Volcano, AdvertisementAtTheFirstDetachAfterFourHundredShots) {
  Volcano v;
  v.box();
  v.switch_over();
  v.g.d.wait(0.4);
  trigger_script_vul::P = 398;
  v.fire(0.01);
  ASSERT_EQ(trigger_script_vul::P, 399);
  v.box();
  EXPECT_EQ(v.g.host_calls("reklama_Home_NoAdmob"), 0) << "one shot short";
  v.box();
  v.fire(0.01);
  v.box();
  EXPECT_EQ(v.g.host_calls("reklama_Home_NoAdmob"), 1);
  EXPECT_EQ(trigger_script_vul::P, 0);
  v.box();
  v.box();
  EXPECT_EQ(v.g.host_calls("reklama_Home_NoAdmob"), 1) << "the count starts again";
  EXPECT_TRUE(v.g.errors().empty()) << v.g.errors().front();
}

// Its sounds at the volumes of the sources that play them, against the levels
// table: the motor, the whirr, the box and the dry click 12 to 20 dB below
// the shot, the links landing 25 to 30 dB below it.
TEST(Volcano, SoundsSitBelowTheShotByTheTable) {
  Volcano v;
  auto volume = [&](const char* object) {
    scene::AudioSource* a = v.g.obj(object).get<scene::AudioSource>();
    return a ? double(a->volume) : 0.0;
  };
  using weapons_test::loudness;
  const double shot = loudness("shot_762_vul_1", volume("SoundObj"));
  struct Case {
    const char* sound;
    const char* source;
    double below_min, below_max;
  } cases[] = {
      {"vul_spin", "lock", 12, 20},       {"vul_end", "lock", 12, 20},        {"vul_whirr", "Cylindar", 12, 20},
      {"vul_mag_out", "clip_full", 12, 20}, {"vul_mag_in", "clip_full", 12, 20}, {"vul_dry", "trigger", 12, 20},
      {"vul_links", "trigger", 25, 30},
  };
  for (const Case& c : cases) {
    const double below = shot - loudness(c.sound, volume(c.source));
    EXPECT_GE(below, c.below_min) << c.sound << ": too loud";
    EXPECT_LE(below, c.below_max) << c.sound << ": too quiet";
  }
}

}  // namespace
}  // namespace gb::models_test
