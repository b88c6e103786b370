// pistols_test.cpp: the per-model pistols played through their real
// templates with the action buttons and a finger on the hammer: one shot per
// press, the slide held open after the last round and closed again by a
// rack onto a fresh magazine or by a bare release, the hammer cocked by the
// slide and by hand and dropped by every shot, the safety moved on the press,
// unlimited ammunition, and the advertisement pacing of the magazine.
#include <gtest/gtest.h>

#include "../generic/generic_stage.h"
#include "../sound_loudness.h"
#include "scene/audio_source.h"
#include "stage/main_init.h"
#include "weapons/models/p226_back_trigger.h"
#include "weapons/models/p226_lock_script.h"
#include "weapons/models/p226_reload_script.h"
#include "weapons/models/p226_trigger.h"
#include "weapons/models/p238_back_trigger.h"
#include "weapons/models/p238_bullets.h"
#include "weapons/models/p238_lock_script.h"
#include "weapons/models/p238_reload_script.h"
#include "weapons/models/p238_trigger.h"
#include "weapons/models/p250_back_trigger.h"
#include "weapons/models/p250_lock_script.h"
#include "weapons/models/p250_reload_script.h"
#include "weapons/models/p250_trigger.h"
#include "weapons/models/st_back_trigger.h"
#include "weapons/models/st_lock.h"
#include "weapons/models/st_reload_script.h"
#include "weapons/models/st_trigger.h"

namespace gb::models_test {
namespace {

using generic_test::GenericStage;
using generic_test::kUnlimited;
using generic_test::kVibration;

// A pistol's model line, as the tests read it.
struct Pistol {
  int index;
  const char* prefix;  // of its object names
  const char* kit;     // prefix of its mechanical sounds
  const char* shot;    // its shot recipe
  int capacity;
  bool* held;      // the slide is back
  bool* cocked;    // a round is chambered
  bool* hammer;    // the hammer is back
  bool* safe;      // the safety is on
  int* P;          // the trigger's shot count
  const char* shot_source;  // the object whose source plays the shot
};

const Pistol kPistols[] = {
    {6, "p238_028_", "p238", "shot_380_compact", 7, &p238_reload_script::p238_reloaded, &p238_reload_script::p238_OnceReloaded,
     &p238_back_trigger::p238_trigger, &p238_lock_script::p238_locked, &p238_trigger::P, "p238_028_trigger"},
    {11, "p238_028_", "p250", "shot_9mm_pistol", 15, &p250_reload_script::p250_reloaded, &p250_reload_script::p250_OnceReloaded,
     &p250_back_trigger::p250_trigger, &p250_lock_script::p250_locked, &p250_trigger::P, "p238_028_trigger"},
    {10, "p226_", "p226", "shot_9mm_pistol", 12, &p226_reload_script::p226_reloaded, &p226_reload_script::p226_OnceReloaded,
     &p226_back_trigger::p226_trigger, &p226_lock_script::p226_locked, &p226_trigger::P, "SoundObj"},
    {12, "st_018_", "st", "shot_9x18", 20, &st_reload_script::st_reloaded, &st_reload_script::st_OnceReloaded,
     &st_back_trigger::st_trigger, &st_lock::st_locked, &st_trigger::P, "SoundObj"},
};

void PrintTo(const Pistol& p, std::ostream* os) { *os << p.index << " " << p.kit; }

class Pistols : public ::testing::TestWithParam<Pistol> {};

std::string name_of(const ::testing::TestParamInfo<Pistol>& i) { return std::string(i.param.kit); }

std::string obj(const Pistol& p, const char* part) { return std::string(p.prefix) + part; }

std::string count(const Pistol& p, int n) { return std::to_string(n) + "/" + std::to_string(p.capacity); }

// What a player does.
struct Hands {
  GenericStage& g;
  void magazine() {
    g.d.button(4);
    g.d.wait(0.4);
  }
  void rack() {
    g.d.button(2);
    g.d.wait(0.5);
  }
  void safety() {
    g.d.button(3);
    g.d.wait(0.2);
  }
  // One press of the trigger held for `seconds`.
  void press(double seconds = 0.01) {
    g.d.hold_button(1, seconds);
    g.d.wait(0.4);
  }
};

TEST_P(Pistols, OneShotPerPressUntilTheSlideStaysOpen) {
  const Pistol& p = GetParam();
  GenericStage g({p.index, {kVibration}});
  Hands h{g};
  EXPECT_EQ(g.label(), count(p, 0));
  h.magazine();
  EXPECT_EQ(g.label(), count(p, p.capacity));
  h.rack();
  EXPECT_TRUE(*p.cocked);
  EXPECT_TRUE(*p.hammer) << "racking the slide cocks the hammer";
  EXPECT_FALSE(*p.held) << "the slide closes when let go";
  EXPECT_EQ(g.label(), count(p, p.capacity));

  std::size_t m = g.mark();
  h.press(0.5);
  EXPECT_EQ(g.shots(m), 0) << "the safety is on";
  h.safety();
  EXPECT_FALSE(*p.safe);

  // A long press gives one shot; the slide cycles and the hammer falls and is cocked again.
  m = g.mark();
  h.press(0.6);
  EXPECT_EQ(g.shots(m), 1);
  EXPECT_EQ(g.label(), count(p, p.capacity - 1));
  EXPECT_EQ(g.sounds(m, std::string(p.kit) + "_charge_fwd"), 1) << "the slide's forward sound after the shot";
  EXPECT_FALSE(*p.held);
  EXPECT_TRUE(*p.hammer);
  EXPECT_EQ(g.bursts(m, "Caure"), 1) << "one case per shot";

  for (int left = p.capacity - 1; left > 0; --left) {
    m = g.mark();
    h.press();
    ASSERT_EQ(g.shots(m), 1) << left << " rounds left";
  }
  EXPECT_EQ(g.label(), count(p, 0));
  EXPECT_TRUE(*p.held) << "the last round holds the slide open";
  EXPECT_FALSE(*p.cocked);
  m = g.mark();
  h.press();
  EXPECT_EQ(g.shots(m), 0);
  EXPECT_GE(g.sounds(m, std::string(p.kit) + "_dry"), 1);

  // A press on the hammer while the slide is open is ignored.
  m = g.mark();
  const bool hammer = *p.hammer;
  g.d.tap(obj(p, "back_trigger"));
  g.d.wait(0.2);
  EXPECT_EQ(*p.hammer, hammer);
  EXPECT_EQ(g.sounds(m, std::string(p.kit) + "_hammer"), 0);

  // A fresh magazine, and a press on the open slide chambers and closes it at once.
  h.magazine();  // out (empty)
  h.magazine();  // a full one in
  EXPECT_EQ(g.label(), count(p, p.capacity));
  EXPECT_TRUE(*p.held) << "seating a magazine leaves the slide open";
  m = g.mark();
  g.d.press(obj(p, "reload_part"));
  g.d.wait(0.05);
  EXPECT_FALSE(*p.held) << "closed on the press";
  EXPECT_TRUE(*p.cocked);
  EXPECT_EQ(g.sounds(m, std::string(p.kit) + "_charge_fwd"), 1);
  g.d.release();
  g.d.wait(0.3);
  m = g.mark();
  h.press();
  EXPECT_EQ(g.shots(m), 1);
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

TEST_P(Pistols, AnOpenSlideWithAnEmptyMagazineClosesUncockedOnRelease) {
  const Pistol& p = GetParam();
  GenericStage g({p.index, {}});
  Hands h{g};
  h.magazine();
  h.rack();
  h.safety();
  for (int i = 0; i < p.capacity + 1; ++i) h.press();
  ASSERT_TRUE(*p.held);
  // Racking with the empty magazine still in: nothing until the release.
  g.d.press(obj(p, "reload_part"));
  g.d.wait(0.1);
  EXPECT_TRUE(*p.held);
  g.d.release();
  g.d.wait(0.3);
  EXPECT_FALSE(*p.held) << "closed by the release";
  EXPECT_FALSE(*p.cocked);
  std::size_t m = g.mark();
  h.press();
  EXPECT_EQ(g.shots(m), 0);
}

TEST_P(Pistols, TheHammerByHandAndTheRackedSlideEjectingARound) {
  const Pistol& p = GetParam();
  GenericStage g({p.index, {}});
  Hands h{g};
  const std::string hammer = obj(p, "back_trigger");
  std::size_t m = g.mark();
  g.d.tap(hammer);
  g.d.wait(0.2);
  EXPECT_TRUE(*p.hammer) << "cocked by hand";
  g.d.tap(hammer);
  g.d.wait(0.2);
  EXPECT_FALSE(*p.hammer) << "let down by hand";
  EXPECT_EQ(g.sounds(m, std::string(p.kit) + "_hammer"), 2);

  h.magazine();
  h.rack();
  ASSERT_EQ(g.label(), count(p, p.capacity));
  // A second rack ejects the chambered round and chambers the next.
  m = g.mark();
  h.rack();
  EXPECT_EQ(g.label(), count(p, p.capacity - 1));
  EXPECT_TRUE(*p.cocked);
  EXPECT_EQ(g.bursts(m, "Meci"), 1) << "one live round out of the port";
  // Dropping the magazine keeps the chambered round.
  h.magazine();
  EXPECT_EQ(g.label(), count(p, 1));
  h.magazine();
  EXPECT_EQ(g.label(), count(p, p.capacity + 1));
}

TEST_P(Pistols, UnlimitedAmmunitionKeepsTheCountAndReturnsTheSlide) {
  const Pistol& p = GetParam();
  GenericStage g({p.index, {kUnlimited}});
  Hands h{g};
  h.magazine();
  h.rack();
  h.safety();
  std::string last;
  for (int i = 0; i < p.capacity + 2; ++i) {
    std::size_t m = g.mark();
    h.press();
    ASSERT_EQ(g.shots(m), 1) << "shot " << i;
    // Each shot one of the calibre's takes, never the one before, from the pistol's shot source.
    const std::vector<std::string> take = g.since(m, "sound", p.shot_source);
    ASSERT_FALSE(take.empty());
    EXPECT_EQ(take.front().rfind(std::string(p.shot) + "_", 0), 0u) << take.front();
    EXPECT_NE(take.front(), last);
    last = take.front();
  }
  EXPECT_EQ(g.label(), count(p, p.capacity));
  EXPECT_FALSE(*p.held);
}

TEST_P(Pistols, AMagazineDropAfterFourMagazinesOfShotsAsksForAnAdvertisement) {
  const Pistol& p = GetParam();
  GenericStage g({p.index, {}});
  Hands h{g};
  h.magazine();
  h.rack();
  *p.P = 4 * p.capacity - 1;
  h.magazine();
  EXPECT_EQ(g.host_calls("reklama_Home_NoAdmob"), 0) << "one shot short";
  h.magazine();
  *p.P = 4 * p.capacity;
  h.magazine();
  EXPECT_EQ(g.host_calls("reklama_Home_NoAdmob"), 1);
  EXPECT_EQ(*p.P, 0);
}

// The modular pistol's slide stop: on a slide held open it sends the slide
// home onto a fresh magazine; pressed at any other time it only clicks.
TEST(P250, TheSlideStopClosesAHeldOpenSlide) {
  const Pistol& p = kPistols[1];
  GenericStage g({p.index, {}});
  Hands h{g};
  h.magazine();
  h.rack();
  h.safety();
  std::size_t m = g.mark();
  g.d.tap("Kocnica2");
  g.d.wait(0.2);
  EXPECT_EQ(g.sounds(m, "p250_selector"), 1) << "the lever clicks";
  EXPECT_EQ(g.clips(m, "Kocnica2AnimBack"), 0) << "but a closed slide does not move it";
  EXPECT_EQ(g.label(), count(p, p.capacity));
  for (int i = 0; i < p.capacity + 1; ++i) h.press();
  ASSERT_TRUE(*p.held);
  EXPECT_GE(g.clips(m, "Kocnica2Anim"), 1) << "the last round raises the lever";
  h.magazine();
  h.magazine();
  m = g.mark();
  g.d.tap("Kocnica2");
  g.d.wait(0.2);
  EXPECT_FALSE(*p.held);
  EXPECT_TRUE(*p.cocked);
  EXPECT_EQ(g.clips(m, "Kocnica2AnimBack"), 1);
  EXPECT_EQ(g.sounds(m, "p250_charge_fwd"), 1);
  m = g.mark();
  h.press();
  EXPECT_EQ(g.shots(m), 1);
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

// The machine pistol's selector, from safe: single shots, automatic, single
// shots again on the lever's way back, and safe; what a held press gives in
// each position and the lever's clip of each step on the slide.
TEST(Stechkin, FourPositionSelector) {
  const Pistol& p = kPistols[3];
  GenericStage g({p.index, {kUnlimited}});
  Hands h{g};
  h.magazine();
  h.rack();
  struct Case {
    const char* step;  // the clip of the step into this position
    int shots;         // from a press held 0.7 s
  } cases[] = {{"st_mode_locked-semi", 1}, {"st_mode_semi-auto", 5}, {"st_mode_auto-semi", 1}, {"st_mode_semi-locked", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    std::size_t m = g.mark();
    h.safety();
    EXPECT_EQ(g.clips(m, c.step, "st_018_reload_part"), 1);
    EXPECT_EQ(g.sounds(m, "st_selector"), 1);
    m = g.mark();
    h.press(0.7);
    const int shots = g.shots(m);
    if (c.shots > 1)
      EXPECT_GE(shots, c.shots) << "automatic at 0.15 s";
    else
      EXPECT_EQ(shots, c.shots);
  }
  EXPECT_TRUE(*p.safe);
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

// Each pistol's sounds as the build renders them, at the volumes of the
// sources its template plays them on: handling 12 to 20 dB below its shot,
// case and round landings 25 to 30 dB below it, the three takes alike.
TEST_P(Pistols, HandlingAndLandingsSitBelowTheShotByTheTable) {
  const Pistol& p = GetParam();
  GenericStage g({p.index, {}});
  auto volume = [&](const std::string& object) {
    scene::GameObject* o = g.w().find(object);
    scene::AudioSource* a = o ? o->get<scene::AudioSource>() : nullptr;
    return a ? double(a->volume) : 0.0;
  };
  using weapons_test::loudness;
  const std::string shot = p.shot, kit = p.kit;
  const double level = loudness(shot + "_1", volume(p.shot_source));
  for (const char* take : {"_2", "_3"}) EXPECT_NEAR(loudness(shot + take, volume(p.shot_source)), level, 2) << take;
  const std::string trigger = obj(p, "trigger"), slide = obj(p, "reload_part"), mag = obj(p, "clip_empty");
  // The machine pistol's selector lever clicks on the slide that carries it.
  const std::string lever = p.index == 12 ? slide : obj(p, "lock");
  struct Case {
    const char* sound;
    std::string source;
    double below_min, below_max;
  } cases[] = {
      {"_dry", trigger, 12, 20},           {"_charge_back", slide, 12, 20}, {"_charge_fwd", slide, 12, 20},
      {"_mag_out", mag, 12, 20},           {"_mag_in", mag, 12, 20},        {"_selector", lever, 12, 20},
      {"_hammer", obj(p, "back_trigger"), 12, 20}, {"_case", trigger, 25, 30},   {"_round_drop", slide, 25, 30},
  };
  for (const Case& c : cases) {
    const double below = level - loudness(kit + c.sound, volume(c.source));
    EXPECT_GE(below, c.below_min) << kit << c.sound << ": too loud";
    EXPECT_LE(below, c.below_max) << kit << c.sound << ": too quiet";
  }
}

INSTANTIATE_TEST_SUITE_P(All, Pistols, ::testing::ValuesIn(kPistols), name_of);

}  // namespace
}  // namespace gb::models_test
