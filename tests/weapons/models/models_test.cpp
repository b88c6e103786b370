// models_test.cpp: each per-model weapon played through its real template on
// the gun stage with the action buttons: the magazine seated, the handle
// worked, the selector set, automatic fire at the member's rate until empty,
// a chambered round kept by a dropped magazine and ejected by the handle,
// unlimited ammunition, and the advertisement at the first drop after four
// magazines' worth of shots.
#include <gtest/gtest.h>

#include "model_stage.h"

namespace gb::models_test {
namespace {

class ModelWeapons : public ::testing::TestWithParam<ModelCase> {};

std::string name_of(const ::testing::TestParamInfo<ModelCase>& i) { return i.param.root; }

// Game times of the shot sounds since `from`, and the takes they played.
struct Shots {
  std::vector<double> times;
  std::vector<std::string> takes;
};
Shots shots_since(GenericStage& g, std::size_t from, const std::string& shot) {
  Shots s;
  const auto& ev = g.d.events();
  for (std::size_t i = from; i < ev.size(); ++i)
    if (const std::string* c = ev[i].get("clip"); ev[i].kind == "sound" && c && c->rfind(shot + "_", 0) == 0) {
      s.times.push_back(ev[i].time);
      s.takes.push_back(*c);
    }
  return s;
}

TEST_P(ModelWeapons, LoadCockAndFireAutomaticallyUntilEmpty) {
  const ModelCase& w = GetParam();
  GenericStage g({w.index, {kVibration}});
  Player p{g, w};
  const Line line = line_of(w.index);
  EXPECT_EQ(g.label(), "0/" + std::to_string(w.capacity)) << "every weapon starts empty";

  std::size_t m = g.mark();
  p.fire(0.3);
  EXPECT_EQ(g.shots(m), 0) << "nothing loaded";
  EXPECT_GE(g.sounds(m, std::string(w.kit) + "_dry"), 1);

  p.magazine();
  EXPECT_EQ(g.label(), full(w));
  EXPECT_FALSE(*line.cocked) << "seating a magazine does not chamber a round";
  m = g.mark();
  p.cock();
  EXPECT_TRUE(*line.cocked);
  EXPECT_EQ(g.label(), full(w)) << "chambering takes no round out of the count";
  EXPECT_EQ(g.sounds(m, std::string(w.kit) + "_charge_back"), 1);
  EXPECT_GE(g.sounds(m, std::string(w.kit) + "_charge_fwd"), 1);
  p.automatic();

  m = g.mark();
  const double rate = w.index == 3 ? 0.1 : line.fireRate;  // the Kriss's continuous burst
  p.fire((rate + 1.0 / 60) * (w.capacity + 3));  // ticks fall on frames
  g.d.wait(1.5);
  EXPECT_EQ(g.label(), "0/" + std::to_string(w.capacity));
  EXPECT_FALSE(*line.cocked) << "an empty weapon is uncocked";
  const Shots s = shots_since(g, m, w.shot);
  ASSERT_EQ(static_cast<int>(s.times.size()), w.capacity) << "one shot sound per round";
  const double mean = (s.times.back() - s.times.front()) / (w.capacity - 1);
  EXPECT_GE(mean, rate - 1e-6);
  EXPECT_LE(mean, rate + 1.0 / 60 + 1e-6) << "ticks are taken on frames";
  for (std::size_t i = 1; i < s.takes.size(); ++i) EXPECT_NE(s.takes[i], s.takes[i - 1]) << "shot " << i << ": a take twice in a row";
  EXPECT_EQ(g.clips(m, w.recoil, "MasterParent"), 2 * w.capacity) << "out and back per shot";
  EXPECT_EQ(g.plays(m, "eff_pucaj"), w.capacity) << "a muzzle flash per shot";
  EXPECT_EQ(g.bursts(m, "Caure"), w.capacity) << "a case per shot";
  EXPECT_EQ(g.sounds(m, std::string(w.kit) + "_case"), w.capacity) << "and its landing";
  EXPECT_EQ(*line.P, w.capacity);
  EXPECT_EQ(g.host_calls("Vibrate"), (second_effects(w) ? 2 : 1) * w.capacity) << "vibration on: the shot effects of each shot";

  // Empty: no shot, whatever the press.
  m = g.mark();
  p.fire(0.5);
  EXPECT_EQ(g.shots(m), 0);
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

// A round chambered survives a dropped magazine and joins the next one; the
// handle pulled on a chambered round throws it out.
TEST_P(ModelWeapons, ChamberedRoundKeptByADropAndEjectedByTheHandle) {
  const ModelCase& w = GetParam();
  GenericStage g({w.index, {}});
  Player p{g, w};
  const Line line = line_of(w.index);
  p.ready();
  std::size_t m = g.mark();
  p.magazine();
  EXPECT_EQ(g.label(), "1/" + std::to_string(w.capacity)) << "the chambered round stays";
  EXPECT_EQ(g.sounds(m, std::string(w.kit) + "_mag_out"), 1);
  EXPECT_EQ(g.clips(m, w.mag_out, w.magazine), 1);
  EXPECT_TRUE(*line.cocked);
  m = g.mark();
  p.magazine();
  EXPECT_EQ(g.label(), full(w, 1)) << "capacity plus the chambered round";
  EXPECT_EQ(g.sounds(m, std::string(w.kit) + "_mag_in"), 1);
  EXPECT_EQ(g.clips(m, w.mag_in, w.magazine), 1);
  EXPECT_TRUE(*line.cocked) << "still cocked";

  m = g.mark();
  p.cock();
  EXPECT_EQ(g.label(), full(w)) << "the handle throws out the chambered round";
  EXPECT_EQ(g.bursts(m, "Meci"), 1);
  g.d.wait(0.6);
  EXPECT_EQ(g.sounds(m, std::string(w.kit) + "_round_drop"), 1);
  EXPECT_TRUE(*line.cocked) << "and chambers the next one";

  // The magazine out and the chamber cleared: the count is 0, the weapon uncocked.
  p.magazine();
  p.cock();
  EXPECT_EQ(g.label(), "0/" + std::to_string(w.capacity));
  EXPECT_FALSE(*line.cocked);
  p.automatic();
  m = g.mark();
  p.fire(0.5);
  EXPECT_EQ(g.shots(m), 0);
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

TEST_P(ModelWeapons, UnlimitedAmmunitionKeepsTheCount) {
  const ModelCase& w = GetParam();
  GenericStage g({w.index, {kUnlimited}});
  Player p{g, w};
  p.ready();
  p.automatic();
  std::size_t m = g.mark();
  p.fire(1.0);
  EXPECT_GE(g.shots(m), 5);
  EXPECT_EQ(g.label(), full(w));
  p.magazine();
  EXPECT_EQ(g.label(), "1/" + std::to_string(w.capacity));
  p.magazine();
  EXPECT_EQ(g.label(), full(w, 1));
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

// The first drop after four magazines' worth of shots asks for an
// advertisement once and starts the count again; a drop one shot earlier
// does not.
TEST_P(ModelWeapons, AdvertisementAtTheFirstDropAfterFourMagazines) {
  const ModelCase& w = GetParam();
  GenericStage g({w.index, {}});
  Player p{g, w};
  const Line line = line_of(w.index);
  const int threshold = 4 * w.capacity;
  p.ready();
  if (!std::string(w.selector).empty()) p.automatic();
  *line.P = threshold - 2;
  p.one_shot();
  ASSERT_EQ(*line.P, threshold - 1);
  p.magazine();
  EXPECT_EQ(g.host_calls("reklama_Home_NoAdmob"), 0) << "one shot short";
  p.magazine();
  p.one_shot();
  p.magazine();
  EXPECT_EQ(g.host_calls("reklama_Home_NoAdmob"), 1);
  EXPECT_EQ(*line.P, 0);
  p.magazine();
  p.magazine();
  EXPECT_EQ(g.host_calls("reklama_Home_NoAdmob"), 1) << "the count starts again";
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

INSTANTIATE_TEST_SUITE_P(PerModel, ModelWeapons, ::testing::ValuesIn(model_weapons()), name_of);

}  // namespace
}  // namespace gb::models_test
