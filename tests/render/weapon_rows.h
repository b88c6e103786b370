// weapon_rows.h: the built weapons and extra models of the weapon manifest
// (tools/weapon_art/weapons.json) as the render tests play them: picked in
// the carousel (an extra model on the extra-models page), and the steps
// that load and fire it.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/headless/test_driver.h"
#include "reference_image.h"

namespace render_test {

struct Row {
  int index;  // -1: an extra model, opened from the extra-models page
  std::string name, template_name, shot;  // shot: the recipe its shot sounds start with
  std::vector<std::string> smoke;
  // "7 M 203" or "extra model Scout 22", for failure messages
  std::string label() const { return (index >= 0 ? std::to_string(index) + " " : std::string("extra model ")) + name; }
};

// Carousel rows of the manifest whose family is built and that say how to fire.
inline std::vector<Row> built_rows() {
  std::vector<Row> rows;
  const auto m = nlohmann::json::parse(read_file(std::filesystem::path(GB_SOURCE_DIR) / "tools/weapon_art/weapons.json"));
  std::vector<nlohmann::json> all(m.at("weapons").begin(), m.at("weapons").end());
  if (m.contains("models")) all.insert(all.end(), m["models"].begin(), m["models"].end());
  for (const auto& w : all) {
    if (w.value("family", "") == "placeholder" || !w.contains("smoke") || !w["smoke"].is_array()) continue;
    std::string shot = "shot_";
    if (w.contains("sounds") && w["sounds"].is_object() && w["sounds"].contains("shot") && w["sounds"]["shot"].is_string())
      shot = w["sounds"]["shot"].get<std::string>();
    Row r{w.contains("index") && w["index"].is_number() ? w["index"].get<int>() : -1, w.at("name").get<std::string>(), w.at("template").get<std::string>(), shot, {}};
    for (const auto& s : w["smoke"]) r.smoke.push_back(s.get<std::string>());
    rows.push_back(r);
  }
  return rows;
}

// The weapon of the row on the gun stage, as the player first sees it.
inline void pick(platform::TestDriver& d, const Row& r) {
  d.continue_loading();
  if (r.index >= 0) {
    d.set_pref_int("weaponUnlocked" + std::to_string(r.index), 1);
    d.pick(r.index);
  } else {
    d.pick_model(r.name);
  }
}

}  // namespace render_test
