// sound_table_test.cpp: every built weapon and extra model of the weapon
// manifest, as its template plays its sounds, against the manifest's level
// table: the shot heard at its calibre's level (its source's volume times the
// weapon's level), the takes alike, and every handling sound and landing
// that the template's sources play 12 to 20 and 25 to 30 dB below the shot.
// A sound is found on the object whose source plays it (a clip named in one
// of its components); the families' own level tests add the volumes their
// scripts set at run time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "sound_loudness.h"

namespace gb::weapons_test {
namespace {

using nlohmann::json;

json read_json(const std::string& path) {
  std::ifstream f(path);
  return json::parse(f);
}

bool is_sound(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos &&
         std::filesystem::exists(GB_BUILD_DIR "/resources/sounds/" + name + ".wav");
}

// What the scripts do to a sound's volume at run time where the template's
// source alone does not tell (the shotgun's action drops its source to half
// for a falling hull or shell; a refused shell knocks twice at once).
const std::map<std::string, double> kScriptScale = {{"hull_land", 0.5}, {"shell_drop", 0.5}, {"shell_refused", 2}};

struct Played {
  std::string clip;
  double volume;  // the source's volume times its level
};

void strings_in(const json& j, std::vector<std::string>& out) {
  if (j.is_string()) out.push_back(j.get<std::string>());
  else if (j.is_array() || j.is_object())
    for (const json& v : j) strings_in(v, out);
}

// Every sound an object of the template names, at the volume of the
// object's source; a script with no source of its own plays on another
// part's, heard here at full volume and the weapon's level.
void played(const json& obj, double level, std::vector<Played>& out) {
  if (!obj.is_object()) return;
  static const json none = json::array();
  const json& components = obj.contains("components") ? obj.at("components") : none;
  const json* source = nullptr;
  for (const json& c : components)
    if (c.is_object() && c.value("type", "") == "AudioSource") source = &c;
  const double v = source ? source->value("volume", 1.0) * source->value("level", 1.0) : level;
  std::vector<std::string> names;
  for (const json& c : components) strings_in(c, names);
  if (obj.contains("scripts")) strings_in(obj.at("scripts"), names);
  for (const std::string& n : names)
    if (is_sound(n)) out.push_back({n, v});
  if (obj.contains("children"))
    for (const json& ch : obj.at("children")) played(ch, level, out);
}

// The level the generator gave the template's sources.
double level_of(const json& node) {
  if (node.is_object() && node.value("type", "") == "AudioSource") return node.value("level", 1.0);
  if (node.is_object() || node.is_array())
    for (const json& v : node)
      if (const double l = level_of(v); l > 0) return l;
  return -1;
}

TEST(SoundTable, EveryWeaponIsHeardAtItsCalibresLevelWithItsSoundsBelowIt) {
  const json m = read_json(GB_SOURCE_DIR "/tools/weapon_art/weapons.json");
  const json& table = m.at("levels");
  const double handling_lo = table.at("handling")[0], handling_hi = table.at("handling")[1];
  const double landing_lo = table.at("landing")[0], landing_hi = table.at("landing")[1];
  std::vector<json> rows(m.at("weapons").begin(), m.at("weapons").end());
  rows.insert(rows.end(), m.at("models").begin(), m.at("models").end());
  int weapons = 0;
  for (const json& row : rows) {
    if (row.at("family") == "placeholder") continue;
    SCOPED_TRACE(row.at("name").get<std::string>());
    ++weapons;
    const std::string shot = row.at("sounds").at("shot");
    const std::string key = row.at("calibre").is_string() ? row.at("calibre").get<std::string>() : shot;
    ASSERT_TRUE(table.at("shots").contains(key)) << key << " has no level";
    const double want = table.at("shots").at(key);

    const json tpl = read_json(GB_BUILD_DIR "/resources/templates/Weapons/" + row.at("template").get<std::string>() + ".json").at("object");
    std::vector<Played> all;
    played(tpl, level_of(tpl), all);
    double shot_volume = -1;
    for (const Played& p : all)
      if (p.clip.rfind(shot, 0) == 0 && category(p.clip) == "shot") shot_volume = std::max(shot_volume, p.volume);
    ASSERT_GT(shot_volume, 0) << "no source of the template plays " << shot;
    double sum = 0, lo = 1e9, hi = -1e9;
    for (const char* take : {"_1", "_2", "_3"}) {
      const double l = loudness(shot + take, shot_volume);
      sum += l, lo = std::min(lo, l), hi = std::max(hi, l);
    }
    const double heard = sum / 3;
    EXPECT_NEAR(heard, want, 1.0) << shot << " is not heard at the table's level for " << key;
    EXPECT_LE(hi - lo, 2.5) << "the takes of " << shot << " differ too much in level";

    int checked = 0;
    for (const Played& p : all) {
      const std::string cat = category(p.clip);
      if (cat != "handling" && cat != "landing") continue;
      ++checked;
      const auto scale = kScriptScale.find(p.clip);
      const double below = heard - loudness(p.clip, p.volume * (scale == kScriptScale.end() ? 1.0 : scale->second));
      const bool landing = cat == "landing";
      EXPECT_GE(below, landing ? landing_lo : handling_lo) << p.clip << " (" << cat << ") at volume " << p.volume << ": too loud";
      EXPECT_LE(below, landing ? landing_hi : handling_hi) << p.clip << " (" << cat << ") at volume " << p.volume << ": too quiet";
    }
    EXPECT_GT(checked, 0) << "no handling sound found in the template";
  }
  EXPECT_GE(weapons, 25);
}

// Shots by calibre: a .22 about 10 dB below a 12.7, pistols below rifles,
// shotguns and heavy rifles loudest; the loudest leaves headroom below full scale.
TEST(SoundTable, ShotLevelsFollowTheCalibre) {
  const json shots = read_json(GB_SOURCE_DIR "/tools/weapon_art/weapons.json").at("levels").at("shots");
  const double s22 = shots.at("22lr"), s127 = shots.at("127");
  EXPECT_NEAR(s127 - s22, 10, 1.5);
  for (const char* pistol : {"22lr", "380", "9mm", "45acp", "38spl"})
    for (const char* rifle : {"556", "762", "792", "127"}) EXPECT_LT(double(shots.at(pistol)), double(shots.at(rifle))) << pistol << " " << rifle;
  double loudest = -100;
  for (const auto& [k, v] : shots.items()) loudest = std::max(loudest, v.get<double>());
  EXPECT_EQ(loudest, double(shots.at("12ga")));
  EXPECT_EQ(loudest, s127);
  EXPECT_LE(loudest, -6) << "no headroom left for overlapping shots and the reverb";
}

}  // namespace
}  // namespace gb::weapons_test
