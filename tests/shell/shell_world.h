// shell_world.h: a headless world for the shell's tests, built in code: the
// game's scripts, a recording host (or none), stored settings in memory,
// events recorded, a settable date, and the log kept quiet but readable. Also
// builders for the objects the shell's scripts work on.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/game_scripts.h"
#include "platform/headless/test_readers.h"
#include "scene/events.h"
#include "scene/host.h"
#include "scene/log.h"
#include "scene/object.h"
#include "scene/ui.h"
#include "scene/world.h"
#include "shell/local_date.h"
#include "shell/save_load_GlobalSettings.h"
#include "shell/settings_probe.h"
#include "shell/sli_slow_tools.h"
#include "shell/start_init.h"

namespace gb::testing {

class ShellWorld {
 public:
  explicit ShellWorld(bool with_host = true, std::uint64_t seed = 7) {
    scene::log().clear();
    scene::log().set_echo(false);
    local_date_source = [this] { return date; };
    scene::Services s;
    s.scripts = &game_scripts();
    s.host = with_host ? &host : nullptr;
    s.seed = seed;
    world = std::make_unique<scene::World>(s);
    world->events().record(true);
  }
  ~ShellWorld() {
    world.reset();
    local_date_source = nullptr;
    scene::log().set_echo(true);
  }

  scene::World& w() { return *world; }
  scene::Prefs& prefs() { return world->prefs(); }

  // Values written to the store, in order, for one key.
  std::vector<std::string> writes(const std::string& key) const { return platform::pref_writes(world->events(), key); }
  // Host calls as "Method" or "Method(arg)", in order.
  std::vector<std::string> host_calls() const { return platform::host_calls(host); }
  // Runs frames of 1/60 s for about `seconds` of game time at speed 1.
  void run(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) world->frame(1.0f / 60.0f);
  }

  LocalDate date{2025, 100};
  scene::RecordingHost host;
  std::unique_ptr<scene::World> world;
};

// The settings panel as the scene has it: 20 toggles, the speed slider
// (range 1..20, whole numbers) bound to its label's sli_slow_tools.
struct Panel {
  scene::GameObject* root = nullptr;
  std::vector<scene::Toggle*> toggles;
  scene::Slider* slider = nullptr;
  scene::Text* label = nullptr;
  save_load_GlobalSettings* script = nullptr;

  void open() { root->set_active(true); }
  void close() { root->set_active(false); }
  std::vector<bool> shown() const {
    std::vector<bool> out;
    for (auto* t : toggles) out.push_back(t->is_on());
    return out;
  }
};

inline Panel make_panel(scene::World& w, int toggle_count = 20, const std::string& name = "PanelSettings") {
  Panel p;
  p.root = &w.create(name);
  p.root->set_active(false);
  for (int i = 0; i < toggle_count; ++i)
    p.toggles.push_back(&w.create("Toggle" + std::to_string(i), p.root).add<scene::Toggle>());
  scene::GameObject& slider = w.create("Slider", p.root);
  p.slider = &slider.add<scene::Slider>();
  p.slider->min_value = 1;
  p.slider->max_value = 20;
  p.slider->whole_numbers = true;
  scene::GameObject& label = w.create("SliderLabel", p.root);
  p.label = &label.add<scene::Text>();
  w.add_script<sli_slow_tools>(label);
  p.slider->on_value_changed.push_back({scene::Ref(&label), "sli_calc_text", {}, true});
  p.script = &w.add_script<save_load_GlobalSettings>(*p.root);
  for (auto* t : p.toggles) p.script->checkKontrole.push_back(t);
  p.script->slider = p.slider;
  return p;
}

// A screen controller object ("_init_menu" or "_init") that answers the
// settings message through the probe (a "probe" event per answer).
inline scene::GameObject& make_screen(scene::World& w, const std::string& name, bool active) {
  scene::GameObject& o = w.create(name);
  w.add_script<settings_probe>(o);
  o.set_active(active);
  return o;
}

// Number of "probe" answers to the settings message received by `object`.
inline int settings_answers(scene::World& w, const std::string& object) {
  int n = 0;
  for (const scene::Event* e : w.events().of("probe", object))
    if (const std::string* m = e->get("message"); m && *m == save_load_GlobalSettings::kAfterSettings) ++n;
  return n;
}

// The menu controller with its two flash checkmarks.
struct FlashControls {
  start_init* menu = nullptr;
  scene::GameObject* check1 = nullptr;
  scene::GameObject* check2 = nullptr;
  bool shown() const { return check1->active_self() && check2->active_self(); }
  bool hidden() const { return !check1->active_self() && !check2->active_self(); }
};


// "_init_menu" with start_init (its 1 s check is left to run or not by the
// test) and the two checkmarks, initially as `shown`. The script is loaded
// on the spot; its load handler needs no fields.
inline FlashControls make_flash_controls(scene::World& w, bool shown = false) {
  FlashControls f;
  scene::GameObject& menu = w.create("_init_menu");
  f.check1 = &w.create("check1", &menu);
  f.check2 = &w.create("check2", &menu);
  f.check1->set_active(shown);
  f.check2->set_active(shown);
  f.menu = &w.add_script<start_init>(menu);
  f.menu->check1 = f.check1;
  f.menu->check2 = f.check2;
  return f;
}

}  // namespace gb::testing
