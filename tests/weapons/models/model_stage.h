// model_stage.h: the gun stage showing one of the per-model weapons, played
// with the action buttons as a player plays it (the stage and its readers are
// those of the generic weapons' tests), and the shared flags of each
// weapon's model line, which some tests set to cross a threshold on purpose.
#pragma once

#include <set>
#include <stdexcept>
#include <string>

#include "../generic/generic_stage.h"
#include "model_cases.h"
#include "weapons/models/M4A1_bullets.h"
#include "weapons/models/M4A1_reload_script.h"
#include "weapons/models/M4A1_trigger.h"
#include "weapons/models/bulletSS.h"
#include "weapons/models/bulletStomp.h"
#include "weapons/models/bullets_kriss.h"
#include "weapons/models/bullets_m40.h"
#include "weapons/models/bullets_m60.h"
#include "weapons/models/bullets_s556.h"
#include "weapons/models/reload_script.h"
#include "weapons/models/reload_script_556.h"
#include "weapons/models/reload_script_kriss.h"
#include "weapons/models/reload_script_m40.h"
#include "weapons/models/reload_script_m60.h"
#include "weapons/models/reload_script_tomp.h"
#include "weapons/models/trigger_script.h"
#include "weapons/models/trigger_script_556.h"
#include "weapons/models/trigger_script_g36c.h"
#include "weapons/models/trigger_script_kriss.h"
#include "weapons/models/trigger_script_m40.h"
#include "weapons/models/trigger_script_m60.h"
#include "weapons/models/trigger_script_tomp.h"
#include "weapons/models/xm8_bullets.h"
#include "weapons/models/xm8_reload_script.h"
#include "weapons/models/xm8_trigger.h"

namespace gb::models_test {

using generic_test::GenericStage;
using generic_test::kUnlimited;
using generic_test::kVibration;

inline void PrintTo(const ModelCase& w, std::ostream* os) { *os << w.index << " " << w.root; }

// The shared flags of a weapon's model line.
struct Line {
  int* P;          // its trigger's shot count
  bool* cocked;    // its handle's chambered-round flag
  int* count;      // its counter's round count
  float fireRate;  // its trigger's seconds between ticks
};
inline Line line_of(int index) {
  switch (index) {
    case 5: return {&xm8_trigger::P, &xm8_reload_script::xm8_OnceReloaded, &xm8_bullets::Bullets_XM8, 0.17f};
    case 2: return {&trigger_script_g36c::P, &reload_script::OnceReloaded, &bulletSS::Bullets, 0.15f};
    case 3: return {&trigger_script_kriss::P, &reload_script_kriss::OnceReloaded, &bullets_kriss::Bullets, 0.12f};
    case 4: return {&trigger_script_m40::P, &reload_script_m40::OnceReloaded, &bullets_m40::Bullets, 0.12f};
    case 9: return {&M4A1_trigger::P, &M4A1_reload_script::M4A1_OnceReloaded, &M4A1_bullets::Bullets_M4A1, 0.15f};
    case 8: return {&trigger_script::P, &reload_script::OnceReloaded, &bulletSS::Bullets, 0.12f};
    case 13: return {&trigger_script_556::P, &reload_script_556::OnceReloaded, &bullets_s556::Bullets, 0.12f};
    case 15: return {&trigger_script_tomp::P, &reload_script_tomp::OnceReloaded, &bulletStomp::Bullets, 0.12f};
    case 16: return {&trigger_script_m60::P, &reload_script_m60::OnceReloaded, &bullets_m60::Bullets, 0.12f};
  }
  throw std::invalid_argument("no per-model weapon " + std::to_string(index));
}

// Triggers whose case ejection runs the shot effects a second time.
inline bool second_effects(const ModelCase& w) {
  static const std::set<std::string> twice = {"trigger_script_g36c", "trigger_script_kriss", "trigger_script_m40", "xm8_trigger",
                                              "M4A1_trigger"};
  return twice.count(w.trigger) != 0;
}

inline std::string full(const ModelCase& w, int extra = 0) {
  return std::to_string(w.capacity + extra) + "/" + std::to_string(w.capacity);
}

// What a player does, by action button.
struct Player {
  GenericStage& g;
  const ModelCase& w;
  void magazine() {
    g.d.button(4);
    g.d.wait(0.4);
  }
  void cock() {
    g.d.button(2);
    g.d.wait(0.4);
  }
  // The selector from safe to automatic fire (the Kriss: its safety off and
  // its burst selector on continuous bursts).
  void automatic() {
    const std::string s = w.selector;
    const int steps = s == "lock_script" || s == "xm8_lock" ? 2 : s.empty() ? 0 : 1;
    for (int i = 0; i < steps; ++i) {
      g.d.button(3);
      g.d.wait(0.15);
    }
    if (w.index == 3) burst(2);
  }
  // The Kriss's burst selector, `steps` steps on.
  void burst(int steps) {
    for (int i = 0; i < steps; ++i) {
      g.d.button(8);
      g.d.wait(0.15);
    }
  }
  // The ejection-port cover opened by touch (a weapon without one: nothing).
  void open_cover() {
    if (!*w.cover) return;
    g.d.tap(w.cover);
    g.d.wait(0.2);
  }
  void ready() {
    magazine();
    cock();
    open_cover();
  }
  // One shot: the fire button for one frame (the M60's first tick of a
  // press only pulls the trigger, so it is held over a second tick).
  void one_shot() {
    g.d.hold_button(1, w.index == 16 ? 0.15 : 0.01);
    g.d.wait(0.3);
  }
  // The fire button held for `seconds`.
  void fire(double seconds) {
    g.d.hold_button(1, seconds);
    g.d.wait(0.3);
  }
};

}  // namespace gb::models_test
