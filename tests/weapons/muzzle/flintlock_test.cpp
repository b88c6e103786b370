// The Flintlock (weapon 1) on the gun stage, loaded and fired as a player
// does it: the ball (button 4 or a tap on it), the ramrod (button 2), the
// cock (button 3), the trigger.
#include <gtest/gtest.h>

#include "weapons/muzzle/backtrigger_f.h"
#include "weapons/muzzle/bullet_in_f.h"
#include "muzzle_stage.h"
#include "weapons/muzzle/rod_f.h"

namespace gb::muzzle_test {
namespace {

using generic_test::kUnlimited;
using generic_test::kVibration;

class FlintlockStage : public GenericStage {
 public:
  explicit FlintlockStage(StageOptions s = {kFlintlock}) : GenericStage(MusketStage::with_weapon(s, kFlintlock)) {}
  void ball() { d.button(4), d.wait(0.9); }
  void ram() { d.button(2), d.wait(1.3); }
  void cock() { d.button(3), d.wait(0.2); }
  void fire() { d.hold_button(1, 0.1), d.wait(1.0); }
  void load() { ball(), ram(), cock(); }
};

TEST(Flintlock, LoadRamCockFireAndANewBallIsLaidOut) {
  FlintlockStage s({kFlintlock, {kVibration}});
  EXPECT_EQ(s.label(), "0/1");
  ASSERT_NE(s.w().find("bullet(Clone)"), nullptr) << "a ball lies ready beside the pistol";
  s.d.tap("bullet_in");  // the ball by touch
  s.d.wait(0.9);
  EXPECT_TRUE(bullet_in_f::kugla_ulazi);
  EXPECT_EQ(s.label(), "1/1");
  s.ram();
  EXPECT_TRUE(rod_f::napunjen);
  s.cock();
  EXPECT_TRUE(backtrigger_f::backtrig);

  const auto m = s.mark();
  s.fire();
  EXPECT_EQ(s.shots(m), 1);
  EXPECT_EQ(s.label(), "0/1");
  EXPECT_EQ(s.clips(m, "Flintlock_recoil", "MasterParent"), 2) << "out at 3.9, back at -2";
  EXPECT_EQ(s.plays(m, "eff_pucaj"), 1);
  EXPECT_EQ(s.plays(m, "eff_pucaj_2"), 1) << "the pan flashes";
  EXPECT_EQ(s.host_calls("Vibrate"), 1);
  EXPECT_FALSE(backtrigger_f::backtrig || bullet_in_f::kugla_ulazi || rod_f::napunjen);
  EXPECT_EQ(s.w().find_name_contains("bullet(Clone)").size(), 1u) << "the fired ball is gone, a new one lies ready";
  EXPECT_TRUE(s.errors().empty()) << s.errors().front();

  // Loaded again, by the buttons this time: the second ramming is the short one.
  const auto m2 = s.mark();
  s.load();
  EXPECT_EQ(s.clips(m2, "rod_fill_2", "rod"), 1);
  s.fire();
  EXPECT_EQ(s.shots(m2), 1);
}

TEST(Flintlock, APullWithNothingDoneClicksOncePerMissingStep) {
  FlintlockStage s;
  const auto m = s.mark();
  s.fire();
  EXPECT_EQ(s.sounds(m, "flint_dry_click"), 3) << "not cocked, no ball, not rammed";
  EXPECT_EQ(s.shots(m), 0);
  s.ball();
  s.d.button(2);  // the long first ramming
  s.d.wait(0.3);
  const auto m2 = s.mark();
  s.fire();
  EXPECT_EQ(s.sounds(m2, "flint_dry_click"), 2) << "not cocked, the ramming still runs";
}

TEST(Flintlock, ASecondTapDuringTheFirstLongRammingDoesNothing) {
  FlintlockStage s;
  s.ball();
  const auto m = s.mark();
  s.d.button(2);
  s.d.wait(0.5);
  s.d.button(2);
  s.d.wait(1.0);
  EXPECT_EQ(s.clips(m, "rod_fill", "rod"), 1);
  EXPECT_EQ(s.clips(m, "rod_fill_2", "rod"), 0);
  EXPECT_EQ(s.sounds(m, "flint_ram"), 1);
}

TEST(Flintlock, RammingWithoutTheBallDoesNotLoad) {
  FlintlockStage s;
  s.ram();
  s.cock();
  EXPECT_FALSE(rod_f::napunjen);
  const auto m = s.mark();
  s.fire();
  EXPECT_EQ(s.shots(m), 0);
}

TEST(Flintlock, ASecondTapOnTheCockLetsItDownWithTheSameSound) {
  FlintlockStage s;
  const auto m = s.mark();
  s.cock();
  s.cock();
  EXPECT_FALSE(backtrigger_f::backtrig);
  EXPECT_EQ(s.sounds(m, "flint_cock"), 2);
  s.ball(), s.ram();
  const auto m2 = s.mark();
  s.fire();
  EXPECT_EQ(s.shots(m2), 0) << "let down, it does not fire";
}

TEST(Flintlock, HoldingTheTriggerPullsAgainEveryFireRate) {
  FlintlockStage s;
  const auto m = s.mark();
  s.d.hold_button(1, 0.62);
  // the first frame: the pull, three clicks' pulls and the pull of every
  // tick; then a tick each 0.15 s; and the release lets it go
  const int pulls = s.clips(m, "trigger_back", "trigger");
  EXPECT_GE(pulls, 5 + 3 + 1);
  EXPECT_LE(pulls, 5 + 4 + 1);
}

TEST(Flintlock, EveryFourthShotAsksForAnAdvertisementAfterTheRecoil) {
  FlintlockStage s({kFlintlock, {kUnlimited}});  // unlimited ammunition changes nothing here
  for (int shot = 1; shot <= 4; ++shot) {
    s.load();
    const double t0 = s.now();
    const auto m = s.mark();
    s.fire();
    ASSERT_EQ(s.shots(m), 1) << "shot " << shot;
    EXPECT_EQ(s.host_calls("reklama_Home_NoAdmob"), shot == 4 ? 1 : 0);
    if (shot == 4) {
      double at = -1;
      for (std::size_t i = m; i < s.d.events().size(); ++i)
        if (s.d.events()[i].kind == "host" && *s.d.events()[i].get("method") == "reklama_Home_NoAdmob") at = s.d.events()[i].time;
      EXPECT_NEAR(at - t0, 0.83, 0.06);
    }
  }
}

}  // namespace
}  // namespace gb::muzzle_test
