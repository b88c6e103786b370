// rhino_test.cpp: weapon 26, "Rhino 200DS Black Finish", played through its
// real template on the gun stage as a player plays it: the cylinder opened
// by the latch and by button 3, six rounds put in by drag and by button 5, a
// moon clip by button 6 and by drag, six shots by double action and six by
// cocking first, the ejector with its timed drops, the refusals a player
// meets, spins, unlimited ammunition, the advertisement, slow motion, the
// host calls of each shot, and odd orders (buttons spammed, leaving mid-load).
#include <gtest/gtest.h>

#include "../generic/generic_stage.h"
#include "scene/sprite_renderer.h"
#include "shell/host_methods.h"
#include "shell/pref_keys.h"
#include "weapons/revolver/DragObjRev.h"
#include "weapons/revolver/backtriger.h"
#include "weapons/revolver/chamber3d.h"
#include "weapons/revolver/guncontrol.h"
#include "weapons/revolver/lockSC.h"

namespace gb::generic_test {
namespace {

constexpr int kRhino = 26;
using V = std::vector<std::string>;

// Adds this revolver's gestures to the generic stage. Each gesture helper ends with a wait meant
// to let its action play out, so the next call meets a revolver at rest. The odd-orders test goes
// to the driver directly where it wants actions to overlap.
class Rhino : public GenericStage {
 public:
  explicit Rhino(StageOptions o = {kRhino, {}, -1, 1}) : GenericStage(adjust(o)) {}
  // Static because it runs while the base class is still being constructed, before any Rhino
  // members exist. It overwrites the weapon alone, so a test's toggles and other options pass
  // through as given.
  static StageOptions adjust(StageOptions o) {
    o.weapon = kRhino;
    return o;
  }

  // The same button opens and closes, so a second call undoes the first. lockSC::locktrig is true
  // while the cylinder is open.
  void latch() { d.button(3), d.wait(0.4); }
  void round_by_button() { d.button(5), d.wait(1.4); }
  void moon_by_button() { d.button(6), d.wait(1.4); }
  void fire_button() { d.button(1), d.wait(0.6); }  // more than the trigger's fireRate
  // The wait has to outlast the last falling case, which the first test expects about 0.52 + 5 *
  // 0.15 = 1.27 s into the ejection.
  void eject() { d.button(2), d.wait(1.6); }
  // Drags the round or the moon clip onto the swung-out cylinder and lets go.
  void drop(const std::string& what) {
    // Both positions are read anew for each drop, because the cylinder has swung out by then and
    // the drag is given as a displacement, not a target.
    const scene::Vec3 from = obj(what).position(), to = obj("cylinder").position();
    d.drag(what, to.x - from.x, to.y - from.y);
    d.release();
    d.wait(0.7);
  }
  // Times of the sounds whose clip name begins with the prefix, in seconds after t0 and in logged
  // order: an event at 12.52 with t0 at 12.00 gives 0.52. The scan starts at a mark, so earlier
  // drops stay out.
  std::vector<double> times(std::size_t from, const std::string& prefix, double t0) {
    std::vector<double> out;
    const auto& ev = d.events();
    for (std::size_t i = from; i < ev.size(); ++i)
      if (ev[i].kind == "sound")
        if (const std::string* c = ev[i].get("clip"); c && c->rfind(prefix, 0) == 0) out.push_back(ev[i].time - t0);
    return out;
  }
  // Counts the chambers, numbered 1 to 6, in state 1, a live round. A fired case reads 2 and is
  // not counted.
  int loaded() {
    int n = 0;
    for (int k = 1; k <= 6; ++k) n += guncontrol::state(k) == 1;
    return n;
  }
};

// One whole cycle by buttons. Each stage starts from the state the one before it leaves, so the
// steps cannot be reordered, and a fresh mark before a stage keeps its counts apart from earlier
// ones.
TEST(Rhino200DS, LoadByButtonFireDoubleActionEject) {
  Rhino r({kRhino, {SettingsToggle::vibrate}});
  EXPECT_EQ(r.label(), "0/6");
  std::size_t m = r.mark();
  r.fire_button();
  EXPECT_EQ(r.shots(m), 0);
  EXPECT_EQ(r.sounds(m, "rev_dry"), 1) << "an empty cylinder only clicks";

  r.latch();
  EXPECT_TRUE(lockSC::locktrig);
  m = r.mark();
  for (int i = 0; i < 6; ++i) r.round_by_button();
  EXPECT_EQ(r.label(), "6/6");
  EXPECT_EQ(r.sounds(m, "round_in"), 6);
  EXPECT_EQ(r.sounds(m, "round_seat"), 6);
  m = r.mark();
  r.round_by_button();
  EXPECT_EQ(r.sounds(m, "round_refused"), 1) << "a seventh round";
  // The mark is not renewed here, so this refusal adds to the one before it and the count reaches
  // 2.
  r.moon_by_button();
  EXPECT_EQ(r.sounds(m, "round_refused"), 2) << "a moon clip after single rounds";
  EXPECT_EQ(r.label(), "6/6");

  r.latch();
  EXPECT_FALSE(lockSC::locktrig);
  m = r.mark();
  for (int i = 0; i < 6; ++i) r.fire_button();
  EXPECT_EQ(r.shots(m), 6);
  EXPECT_EQ(r.sounds(m, "shot_357_"), 6);
  EXPECT_EQ(r.clips(m, "gunshake", "Revolver"), 6);
  EXPECT_EQ(r.plays(m, "eff_pucaj"), 6) << "one muzzle flash a shot";
  EXPECT_EQ(r.bursts(m, "Smoke"), 6);
  EXPECT_EQ(r.host_calls(host::kVibrate), 6) << "vibration on: one host call a shot";
  EXPECT_EQ(r.sounds(m, "rev_pull"), 6) << "double action";
  EXPECT_EQ(r.label(), "0/6");
  m = r.mark();
  // The label reads 0/6 both here and at the start, but the sound tells the two apart: rev_strike
  // over fired cases, rev_dry over empty chambers.
  r.fire_button();
  EXPECT_EQ(r.shots(m), 0);
  EXPECT_EQ(r.sounds(m, "rev_strike"), 1) << "the hammer falls on a fired case";

  m = r.mark();
  r.eject();
  EXPECT_EQ(r.sounds(m, "rod_blocked"), 1) << "the ejector with the cylinder closed";
  // The blocked push must leave the fired case where it was, so that the real ejection below still
  // has six to throw out.
  EXPECT_EQ(guncontrol::state(1), 2);
  r.latch();
  m = r.mark();
  // Drop times are measured from one sixtieth of a second after the present clock reading. The
  // tolerance of 0.025 s is one and a half such steps.
  const double t0 = r.now() + 1.0 / 60;
  r.eject();
  const auto cases = r.times(m, "rev_case_drop", t0);
  ASSERT_EQ(cases.size(), 6u);
  EXPECT_NEAR(cases.front(), 0.52, 0.025);
  // Six cases falling 0.15 s apart leave five gaps, so the last is due at 0.52 + 0.75 = 1.27 s.
  EXPECT_NEAR(cases.back(), 0.52 + 5 * 0.15, 0.025);
  EXPECT_EQ(r.sounds(m, "rev_round_drop"), 0);
  EXPECT_EQ(r.bursts(m, "CaseDrop"), 1);
  EXPECT_EQ(r.sounds(m, "ejector_rod"), 2);
  EXPECT_EQ(r.label(), "0/6");
  EXPECT_TRUE(r.errors().empty()) << r.errors().front();
}

TEST(Rhino200DS, LoadByDragCloseByTapFireByCocking) {
  Rhino r;
  r.d.tap("otvarac");
  r.d.wait(0.4);
  ASSERT_TRUE(lockSC::locktrig);
  std::size_t m = r.mark();
  for (int i = 0; i < 6; ++i) r.drop("Round");
  EXPECT_EQ(r.label(), "6/6");
  EXPECT_EQ(r.sounds(m, "round_in"), 6);
  EXPECT_EQ(r.sounds(m, "round_refused"), 0);
  m = r.mark();
  r.drop("Round");
  EXPECT_EQ(r.sounds(m, "round_refused"), 1) << "a seventh round";
  r.drop("Moon");
  EXPECT_EQ(r.sounds(m, "round_refused"), 2) << "a moon clip after single rounds";

  // A tap on the swung-out cylinder closes it (and the lever latch with it).
  const int before = guncontrol::metakid;
  m = r.mark();
  r.d.tap("cylinder");
  r.d.wait(0.3);
  EXPECT_FALSE(lockSC::locktrig);
  // Compared with the value taken just before the tap, so the check does not depend on where the
  // loading left metakid.
  EXPECT_EQ(guncontrol::metakid, before + 60);
  EXPECT_EQ(r.states(m, "otvarac"), V{"lockrotatestop"});
  EXPECT_EQ(r.states(m, "chamber"), V{"chamberBack"});

  m = r.mark();
  for (int i = 0; i < 6; ++i) {
    r.d.tap("Oroz");
    r.d.wait(0.2);
    // Checked before the trigger is tapped: without the cocked hammer the tap would not test a
    // single-action shot.
    EXPECT_TRUE(backtriger::cock);
    r.d.tap("trigger");
    r.d.wait(0.3);
  }
  EXPECT_EQ(r.shots(m), 6) << "six single-action shots";
  EXPECT_EQ(r.sounds(m, "rev_cock"), 6);
  EXPECT_EQ(r.sounds(m, "rev_pull"), 0) << "no double-action pull";
  // Three trigger states for each shot, 18 in all, compared as one ordered list, so a missing,
  // extra or swapped state fails.
  EXPECT_EQ(r.states(m, "okidac"), [] {
    V v;
    for (int i = 0; i < 6; ++i) v.insert(v.end(), {"triggerDoPola", "triggerDoKraja", "triggeriddle"});
    return v;
  }());
  EXPECT_EQ(r.label(), "0/6");
  EXPECT_TRUE(r.errors().empty()) << r.errors().front();
}

TEST(Rhino200DS, MoonClipByButtonAndByDragThenEjectingRounds) {
  Rhino r;
  std::size_t m = r.mark();
  r.moon_by_button();
  EXPECT_EQ(r.sounds(m, "round_refused"), 1) << "into a closed cylinder";
  r.latch();
  // Marked again after the opening, so the refusal at the closed cylinder is not counted with the
  // loading.
  m = r.mark();
  r.moon_by_button();
  EXPECT_EQ(r.label(), "6/6");
  EXPECT_EQ(r.sounds(m, "moon_in"), 2) << "the clip goes in and seats";
  EXPECT_EQ(r.loaded(), 6);
  m = r.mark();
  r.moon_by_button();
  r.round_by_button();
  EXPECT_EQ(r.sounds(m, "round_refused"), 2) << "nothing into a full cylinder";

  m = r.mark();
  const double t0 = r.now() + 1.0 / 60;
  r.eject();
  const auto rounds = r.times(m, "rev_round_drop", t0);
  ASSERT_EQ(rounds.size(), 6u);
  // Live rounds are due sooner than fired cases, 0.40 s against 0.52 s, and have a drop sound of
  // their own.
  EXPECT_NEAR(rounds.front(), 0.40, 0.025);
  EXPECT_EQ(r.loaded(), 0);
  EXPECT_EQ(r.label(), "0/6");

  m = r.mark();
  r.drop("Moon");
  EXPECT_EQ(r.sounds(m, "moon_in"), 2);
  EXPECT_EQ(r.label(), "6/6");
  EXPECT_FALSE(DragObjRev::animRun);
  EXPECT_FLOAT_EQ(r.obj("Moon").get<scene::SpriteRenderer>()->color.a, 1) << "the clip is back on the bench";
  EXPECT_TRUE(r.errors().empty()) << r.errors().front();
}

TEST(Rhino200DS, SpinsTheHintAndTheAdvertisementAtUnlimitedAmmunition) {
  Rhino r({kRhino, {SettingsToggle::unlimited_ammo}});
  r.d.wait(0.1);
  EXPECT_EQ(r.label(), "6/6");

  std::size_t m = r.mark();
  r.d.tap("cylinder");
  r.d.wait(2.0);
  EXPECT_GE(r.sounds(m, "cyl_spin"), 8) << "a slow spin clicks";
  EXPECT_FALSE(chamber3d::spinTap);

  m = r.mark();
  // 24 shots are four cylinders of six, and the label must still read full after the last. No
  // advertisement may come while the cylinder stays closed.
  for (int i = 0; i < 24; ++i) r.fire_button();
  EXPECT_EQ(r.shots(m), 24) << "it never runs dry";
  EXPECT_EQ(r.label(), "6/6");
  EXPECT_EQ(r.host_calls(host::kMagazineAdvert), 0);
  r.latch();
  EXPECT_EQ(r.host_calls(host::kMagazineAdvert), 1) << "the first opening after 24 shots";
  r.d.wait(0.3);
  ASSERT_NE(r.w().find("HelpMe(Clone)"), nullptr) << "the ejector hint";
  EXPECT_EQ(r.w().find("HelpMe(Clone)")->parent()->name(), "EmptObj");
  // This call closes the cylinder and the next opens it again. The second opening must not ask for
  // another advertisement, so the count stays at 1.
  r.latch();
  r.latch();
  EXPECT_EQ(r.host_calls(host::kMagazineAdvert), 1);
  EXPECT_TRUE(r.errors().empty()) << r.errors().front();
}

TEST(Rhino200DS, SlowMotionLowersThePitch) {
  Rhino r({kRhino, {SettingsToggle::unlimited_ammo}, 10});  // speed 0.5
  std::size_t m = r.mark();
  r.fire_button();
  const auto pitch = r.since(m, "sound", "shot", "pitch");
  ASSERT_EQ(pitch.size(), 1u);
  // At speed 0.5 the shot's own variation of five per cent either way gives 0.475 to 0.525. The
  // extra 1e-4 leaves room for a pitch read back from text.
  EXPECT_GE(std::stod(pitch[0]), 0.95 * 0.5 - 1e-4);
  EXPECT_LE(std::stod(pitch[0]), 1.05 * 0.5 + 1e-4);
  m = r.mark();
  r.d.tap("Oroz");
  const auto cock = r.since(m, "sound", "cock", "pitch");
  ASSERT_EQ(cock.size(), 1u);
  // The cocking sound gets no random spread, so its pitch must match the speed itself.
  EXPECT_NEAR(std::stod(cock[0]), 0.5, 1e-4);
}

// The forest and city surroundings reverberate the shot.
TEST(Rhino200DS, SurroundingsAreHeardOnTheShot) {
  // The first entry spells out its pair type so that the compiler can deduce the list's type; the
  // bare braced entries after it rely on that.
  for (auto [toggles, group] : {std::pair<std::vector<SettingsToggle>, const char*>{{SettingsToggle::unlimited_ammo}, "default"},
                                {{SettingsToggle::unlimited_ammo, SettingsToggle::forest}, "forest"},
                                {{SettingsToggle::unlimited_ammo, SettingsToggle::city}, "city"}}) {
    SCOPED_TRACE(group);
    Rhino r({kRhino, toggles, -1, 1});
    std::size_t m = r.mark();
    r.fire_button();
    EXPECT_EQ(r.since(m, "sound", "shot", "group"), V{group});
  }
}

// Buttons spammed while firing and loading, and the stage left in the middle
// of a moon clip's loading: the revolver comes back closed and empty.
TEST(Rhino200DS, OddOrders) {
  Rhino r;
  r.latch();
  std::size_t m = r.mark();
  // Four presses three frames apart fall within one loading, so the last three must be dropped,
  // not queued.
  for (int i = 0; i < 4; ++i) r.d.button(5), r.d.frames(3);
  r.d.wait(1.5);
  EXPECT_EQ(r.label(), "1/6") << "one round while a loading runs";
  // A full push makes two ejector_rod sounds. Three accepted pushes would make six, so a count of
  // 2 shows that one ran.
  for (int i = 0; i < 3; ++i) r.d.button(2), r.d.frames(2);
  r.d.wait(1.6);
  EXPECT_EQ(r.label(), "0/6");
  EXPECT_EQ(r.sounds(m, "ejector_rod"), 2) << "one push while the ejector runs";

  // The stage is left 0.3 s into a loading that the helper above allows 1.4 s for, so the clip is
  // still on its way in.
  r.d.button(6);
  r.d.wait(0.3);
  r.d.back();
  r.d.wait(0.5);
  r.show_stage();
  r.d.wait(0.6);
  // locktrig and animRun are static and outlive the scene that was left, so coming back must find
  // both at rest.
  EXPECT_FALSE(lockSC::locktrig) << "a fresh revolver starts closed";
  EXPECT_EQ(r.label(), "0/6");
  EXPECT_FALSE(DragObjRev::animRun);
  r.latch();
  r.moon_by_button();
  EXPECT_EQ(r.label(), "6/6") << "and loads again";
  r.latch();
  m = r.mark();
  r.d.button(1);
  r.d.button(1);
  r.d.wait(0.3);
  EXPECT_EQ(r.shots(m), 1) << "a second press within the fire rate";
  EXPECT_TRUE(r.errors().empty()) << r.errors().front();
}

}  // namespace
}  // namespace gb::generic_test
