// generic_stage.h: the gun stage of the main scene showing one of the seven
// generic-firearm weapons, driven the way a player drives it (platform::
// TestDriver: touches on the weapon's parts, the action buttons, shakes),
// with stored settings chosen before the scene loads, and readers for what
// a player notices: the counter label, sounds, clips, host calls.
#pragma once

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "game/game_description.h"
#include "platform/headless/headless_app.h"
#include "platform/headless/test_driver.h"
#include "platform/headless/test_readers.h"
#include "scene/events.h"
#include "scene/host.h"
#include "scene/log.h"
#include "scene/object.h"
#include "scene/resources.h"
#include "scene/ui.h"
#include "scene/world.h"
#include "shell/pref_arrays.h"
#include "shell/pref_keys.h"
#include "shell/stored_settings.h"
#include "stage/main_init.h"
#include "weapons/generic/bulletsNo.h"
#include "weapons/generic/clip_scriptN.h"
#include "weapons/generic/gizmo.h"
#include "weapons/generic/mguntrigger.h"
#include "weapons/generic/orozS.h"
#include "weapons/generic/swipeHoriz.h"
#include "weapon_cases.h"

namespace gb::generic_test {

// The settings toggles the tests switch on most, by short names.
inline constexpr SettingsToggle kVibration = SettingsToggle::vibrate, kUnlimited = SettingsToggle::unlimited_ammo;

struct StageOptions {
  int weapon = 17;
  std::vector<SettingsToggle> toggles_on;  // stored settings toggles switched on
  float slider = -1;            // stored speed slider (-1: not stored)
  std::uint64_t seed = 1;
  std::string model = {};       // an extra model, by its name on the extra-models page (opened from there)
};

inline void PrintTo(const WeaponCase& w, std::ostream* os) { *os << w.index << " " << w.root; }

inline platform::HeadlessOptions app_options(const StageOptions& s) {
  scene::log().clear();
  platform::HeadlessOptions o;
  o.game = &gb::game_description();
  o.resources = GB_BUILD_DIR "/resources";
  o.scene = "main";
  o.echo_log = false;
  o.seed = s.seed;
  return o;
}

class GenericStage {
 public:
  // `model`: a template shown at the weapon's place instead of its own
  // ("Weapons/X", an extra model); empty: the weapon's own.
  explicit GenericStage(StageOptions s = {}, const std::string& model = {}) : d(app_options(s)) {
    // A returning player: the weapon order as the carousel shows it, the
    // weapon picked at its menu position.
    settings::store_returning_player(w().prefs());
    d.set_pref_int(pref::kMenuPosition, s.weapon);
    settings::write_toggles(w().prefs(), toggles_with(s.toggles_on));
    if (s.slider >= 0) d.set_pref_float(pref::kSlider, s.slider);
    d.start();
    if (!s.model.empty()) {
      d.pick_model(s.model);
    } else {
      if (!model.empty()) show_model(s.weapon, model);
      show_stage();
    }
    // The buttons are bound 0.3 s after the weapon is made; the trigger's
    // hammer flag (OrozFree) comes 0.2 s after it starts.
    d.wait(0.6);
  }

  // Puts a template at the weapon's place in the stage's list of weapons.
  void show_model(int weapon, const std::string& path) {
    scene::GameObject* init = d.world().find_any("_init");
    main_init* stage = init ? init->get<main_init>() : nullptr;
    scene::TemplatePtr t = d.world().resources().load_template(path);
    if (!stage || !t) throw std::runtime_error("cannot show " + path + " on the gun stage");
    stage->oruzja.at(static_cast<std::size_t>(weapon)) = t;
  }

  // The weapon menu's pick: the menu screen's groups hidden, the gun stage's shown.
  void show_stage() {
    scene::World& w = d.world();
    for (const char* n : {"Init1", "InitMenu"})
      if (scene::GameObject* o = w.find_any(n)) o->set_active(false);
    for (const char* n : {"InitMain", "InitMenuMain"})
      if (scene::GameObject* o = w.find_any(n)) o->set_active(true);
    d.frames(1);
  }

  scene::World& w() { return d.world(); }
  mguntrigger& trigger() { return *w().find(mguntrigger::kObjectName)->get<mguntrigger>(); }
  gizmo& action() { return *w().find(gizmo::kObjectName)->get<gizmo>(); }
  clip_scriptN& magazine() { return *w().find(clip_scriptN::kObjectName)->get<clip_scriptN>(); }
  scene::GameObject& obj(const std::string& name) {
    scene::GameObject* o = w().find_any(name);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  std::string label() {
    scene::GameObject* t = w().find("txt_bullets_num");
    auto* text = t ? t->get<scene::Text>() : nullptr;
    return text ? text->text() : std::string("(no label)");
  }

  // ---- what a player does --------------------------------------------------
  // Magazine by button 4 (one press: one step out -> half -> seated -> out).
  void mag_button() {
    d.button(4);
    d.wait(0.1);
  }
  // Seats a magazine from out: a button press lifts it half way, a second seats it.
  void seat_by_button() {
    mag_button();
    mag_button();
    d.wait(0.2);
  }
  void seat_by_swipe() {
    d.swipe("clip", platform::Swipe::up);
    d.wait(0.1);
    d.swipe("clip", platform::Swipe::up);
    d.wait(0.2);
  }
  void seat_by_shake() {
    d.swipe("clip", platform::Swipe::up);
    d.wait(0.1);
    d.shake();
    d.wait(0.6);  // the detector re-arms 0.5 s after a shake
  }
  void drop_by_swipe() {
    d.swipe("clip", platform::Swipe::down);
    d.wait(0.2);
  }
  // Works the action by button 2 (press: back, release: forward).
  void rack_by_button() {
    d.button(2);
    d.wait(0.5);
  }
  // Pulls the action to the rear and lets it go.
  void rack_by_hand() {
    d.drag("rel_button", 1.6f * -action().XlockMax + 0.3f, 0);
    d.release();
    d.wait(0.9);
  }
  void safety_off() {
    d.button(3);
    d.wait(0.15);
  }
  // One press of the trigger, then the fire rate's pause.
  void shoot() {
    d.tap("trigger");
    d.wait(0.25);
  }

  // ---- what a player notices --------------------------------------------------
  std::size_t mark() { return d.events().size(); }
  // Events of a kind since `from` (optionally of one object), as their "clip" field.
  std::vector<std::string> since(std::size_t from, const std::string& kind, const std::string& object = {},
                                 const std::string& field = "clip") {
    return platform::fields_since(w().events(), from, kind, object, field);
  }
  // Sounds started since `from` whose clip name begins with `prefix`.
  int sounds(std::size_t from, const std::string& prefix) { return platform::sounds_since(w().events(), from, prefix); }
  int shots(std::size_t from) { return sounds(from, "shot_"); }
  int clips(std::size_t from, const std::string& name, const std::string& object = {}) {
    return platform::clips_since(w().events(), from, name, object);
  }
  // Particle events of an emitter since `from`: bursts (emit) and plays.
  int bursts(std::size_t from, const std::string& object) { return static_cast<int>(since(from, "particles", object, "count").size()); }
  int plays(std::size_t from, const std::string& object) { return static_cast<int>(since(from, "particles", object, "play").size()); }
  std::vector<std::string> states(std::size_t from, const std::string& object) { return since(from, "animator", object, "state"); }
  // Game time of the first event of a kind whose clip starts with `prefix`, since `from`; -1 when none.
  double time_of(std::size_t from, const std::string& kind, const std::string& prefix) {
    const auto& ev = d.events();
    for (std::size_t i = from; i < ev.size(); ++i)
      if (ev[i].kind == kind)
        if (const std::string* c = ev[i].get("clip"); c && c->rfind(prefix, 0) == 0) return ev[i].time;
    return -1;
  }
  double now() { return w().time().time; }
  // Seats a magazine, chambers a round by button 2 and takes the safety off.
  void ready_to_fire(bool safety) {
    seat_by_button();
    rack_by_button();
    if (safety) safety_off();
  }
  int host_calls(const std::string& method) { return static_cast<int>(d.host().count(method)); }
  std::vector<std::string> errors() {
    std::vector<std::string> out;
    for (const auto& e : scene::log().errors()) {
      // Pictures of the stage itself are the stage's business.
      const bool stage_picture = e.id == "resource.missing" && e.text.find("\"weapons/") == std::string::npos &&
                                 e.text.find("sprite") != std::string::npos;
      if (!stage_picture) out.push_back(e.id + ": " + e.text);
    }
    return out;
  }

  platform::TestDriver d;
};

}  // namespace gb::generic_test
