// weapon_stage.h: the measurements' gun stage (bench/): the real main scene
// from the build's resources, headless (platform::TestDriver), showing one
// generic weapon chosen through the stored settings as a returning player
// has them, with chosen settings toggles on (5: unlimited ammunition), and
// the weapon readied the way a player readies it: magazine seated by action
// button 4, a round chambered by button 2, the selector moved by button 3.
// Used by tap_to_sound.cpp and weapon_frame_bench.cpp.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "game/game_description.h"
#include "platform/headless/headless_app.h"
#include "platform/headless/test_driver.h"
#include "scene/log.h"
#include "scene/object.h"
#include "scene/world.h"
#include "shell/pref_arrays.h"
#include "shell/pref_keys.h"
#include "shell/stored_settings.h"
#include "weapons/generic/mguntrigger.h"

namespace gb::bench {

struct WeaponStageOptions {
  int weapon = 21;                   // 21 Zielfeuergerät 38: automatic as it comes
  std::vector<SettingsToggle> toggles_on = {SettingsToggle::unlimited_ammo};
  int selector_presses = 0;          // button 3 presses after charging (24 MPX: 2 for automatic)
  std::uint64_t seed = 1;
  int screen_width = 1920, screen_height = 1080;
  std::string resources;             // "" = the build's resources folder
  bool record_events = true;         // keep every event (the game itself keeps none)
};

inline platform::HeadlessOptions weapon_stage_app_options(const WeaponStageOptions& s) {
  scene::log().clear();
  platform::HeadlessOptions o;
  o.game = &gb::game_description();
  if (!s.resources.empty()) o.resources = s.resources;
  if (o.resources.empty()) throw std::runtime_error("no resources folder found beside the program");
  o.scene = "main";
  o.echo_log = false;
  o.record_events = s.record_events;
  o.seed = s.seed;
  o.screen_width = s.screen_width;
  o.screen_height = s.screen_height;
  return o;
}

class WeaponStage {
 public:
  explicit WeaponStage(const WeaponStageOptions& s = {}) : d(weapon_stage_app_options(s)) {
    settings::store_returning_player(w().prefs());
    d.set_pref_int(pref::kMenuPosition, s.weapon);
    settings::write_toggles(w().prefs(), toggles_with(s.toggles_on));
    d.start();
    // The weapon menu's pick: the menu's groups hidden, the gun stage's shown.
    for (const char* n : {"Init1", "InitMenu"})
      if (scene::GameObject* o = w().find_any(n)) o->set_active(false);
    for (const char* n : {"InitMain", "InitMenuMain"})
      if (scene::GameObject* o = w().find_any(n)) o->set_active(true);
    d.frames(1);
    d.wait(0.6);  // buttons bound 0.3 s after the weapon is made
    if (!w().find(mguntrigger::kObjectName))
      throw std::runtime_error("weapon " + std::to_string(s.weapon) + " has no generic trigger (\"trigger\")");
    // Magazine: button 4 lifts it half way, a second press seats it.
    d.button(4);
    d.wait(0.1);
    d.button(4);
    d.wait(0.3);
    d.button(2);  // a round into the chamber
    d.wait(0.5);
    for (int i = 0; i < s.selector_presses; ++i) {
      d.button(3);
      d.wait(0.15);
    }
  }

  scene::World& w() { return d.world(); }
  mguntrigger& trigger() { return *w().find(mguntrigger::kObjectName)->get<mguntrigger>(); }

  platform::TestDriver d;
};

}  // namespace gb::bench
