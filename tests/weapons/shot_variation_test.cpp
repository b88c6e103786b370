// shot_variation_test.cpp: every built weapon and extra model of the weapon
// manifest fired round after round as a player fires it, with unlimited
// ammunition: its row's steps load and fire the first round, its family's
// steps the next ones. Never the same take twice in a row, every take heard,
// and each shot a few per cent of pitch and level of its own around the
// weapon's pitch, never above the table's level.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "generic/generic_stage.h"
#include "weapons/shot_take.h"

namespace gb::generic_test {
namespace {

using nlohmann::json;

struct Row {
  json row;
  std::string name() const { return row.at("name"); }
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.name(); }

std::vector<Row> built_rows() {
  std::ifstream f(GB_SOURCE_DIR "/tools/weapon_art/weapons.json");
  const json m = json::parse(f);
  std::vector<Row> rows;
  for (const char* part : {"weapons", "models"})
    for (const json& r : m.at(part))
      if (r.at("family") != "placeholder") rows.push_back({r});
  return rows;
}

// The steps that fire the next round once the row's own steps have fired
// the first: a single-loader's whole load again (a launcher's breech opened
// and shut first, to throw out the spent case); a shotgun's action worked
// and what follows it; otherwise the last press of the fire button, a bolt
// action's bolt worked before it. Empty for a family this test does not know.
std::vector<std::string> next_round(const json& row) {
  std::vector<std::string> smoke = row.at("smoke");
  const std::string family = row.at("family");
  if (family == "muzzle") return smoke;
  if (family == "launcher") {
    smoke.insert(smoke.begin(), {"button 2", "wait 2.6", "button 2", "wait 0.6"});
    return smoke;
  }
  std::size_t from = smoke.size();
  if (family == "shotgun" || family == "pump") {
    for (std::size_t i = 0; i < smoke.size() && from == smoke.size(); ++i)
      if (smoke[i] == "button 2") from = i;
  } else if (family == "generic" || family == "models" || family == "revolver") {
    for (std::size_t i = smoke.size(); i-- > 0 && from == smoke.size();)
      if (smoke[i].rfind("button 1", 0) == 0 || smoke[i].rfind("hold-button 1", 0) == 0) from = i;
  }
  std::vector<std::string> steps(smoke.begin() + static_cast<long>(from), smoke.end());
  if (!steps.empty() && family == "generic" && row.at("settings").value("sniper", false))
    steps.insert(steps.begin(), {"button 2", "wait 0.6"});
  return steps;
}

// The weapons whose scripts play their shot off pitch 1 (the pump gun's
// 12-gauge shot is made for its 1.2); every other plays it at 1.
const std::map<std::string, double> kPitch = {{"Chainwas 500", 1.3}, {"Chainsaw 500", 1.2}, {"M 203", 0.8}, {"Kriss", 0.99},
                                              {"40' M", 1.2},        {"MX8 Asault", 0.8},   {"CR6A", 1.5},  {"60' M", 1.8}};

struct Shot {
  std::string clip;
  double pitch, volume;
};

// The takes of `shot` ("<shot>_<n>") started since `from`.
std::vector<Shot> shots_since(GenericStage& g, std::size_t from, const std::string& shot) {
  std::vector<Shot> out;
  const auto& ev = g.d.events();
  for (std::size_t i = from; i < ev.size(); ++i) {
    if (ev[i].kind != "sound") continue;
    const std::string* c = ev[i].get("clip");
    if (!c || c->size() <= shot.size() + 1 || c->compare(0, shot.size() + 1, shot + "_") != 0 ||
        c->find_first_not_of("0123456789", shot.size() + 1) != std::string::npos)
      continue;
    out.push_back({*c, std::stod(*ev[i].get("pitch")), std::stod(*ev[i].get("volume"))});
  }
  return out;
}

class ShotVariation : public ::testing::TestWithParam<Row> {};

TEST_P(ShotVariation, EveryShotVariesAndNoTakeRepeatsTheOneBefore) {
  const json& row = GetParam().row;
  const std::vector<std::string> smoke = row.at("smoke"), next = next_round(row);
  ASSERT_FALSE(next.empty()) << "no way to fire the next round of a " << row.at("family") << " weapon";
  const bool single_loader = next.size() >= smoke.size();
  const std::size_t want = single_loader ? 12 : 24;  // a long burst; a single-loader's dozen reloads
  const std::string shot = row.at("sounds").at("shot");
  const auto p = kPitch.find(GetParam().name());
  const double pitch = p == kPitch.end() ? 1.0 : p->second;

  StageOptions o;
  o.toggles_on = {kUnlimited};
  if (row.contains("index") && row.at("index").is_number()) {
    o.weapon = row.at("index");
  } else {
    o.model = GetParam().name();
  }
  GenericStage g(o);
  const std::size_t m = g.mark();
  for (const std::string& s : smoke) g.d.run(s);
  for (std::size_t round = 0; round < 2 * want && shots_since(g, m, shot).size() < want; ++round)
    for (const std::string& s : next) g.d.run(s);

  const std::vector<Shot> s = shots_since(g, m, shot);
  ASSERT_GE(s.size(), want);
  std::set<std::string> takes;
  std::set<double> pitches, volumes;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i > 0) {
      EXPECT_NE(s[i].clip, s[i - 1].clip) << "shot " << i + 1 << " repeats the take before it";
    }
    takes.insert(s[i].clip);
    pitches.insert(s[i].pitch);
    volumes.insert(s[i].volume);
    EXPECT_NEAR(s[i].pitch, pitch, pitch * weapons::kShotPitchSpread + 1e-4) << "shot " << i + 1;
    EXPECT_LE(s[i].volume, 1.0 + 1e-6) << "shot " << i + 1 << " above the table's level";
    EXPECT_GE(s[i].volume, 1.0 - weapons::kShotVolumeDip - 1e-4) << "shot " << i + 1;
  }
  EXPECT_EQ(takes.size(), 3u) << "every take is heard";
  EXPECT_GT(pitches.size(), s.size() / 2) << "the pitch varies from shot to shot";
  EXPECT_GT(volumes.size(), s.size() / 2) << "the level varies from shot to shot";
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

std::string test_name(const ::testing::TestParamInfo<Row>& i) {
  std::string n;
  for (char c : i.param.name()) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(Manifest, ShotVariation, ::testing::ValuesIn(built_rows()), test_name);

}  // namespace
}  // namespace gb::generic_test
