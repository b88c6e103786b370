// shotgun_stage.h: a shotgun on the gun stage of the main scene, played the
// way a player plays it: shells loaded by drag and by action button 5, the
// action worked by button 2, by hand (drag or swipe) and by shaking, the
// trigger held; on top of the generic stage's readers (label, sounds, clips,
// particles, host calls). Weapon 0 is the pump; the lever-action model is
// shown at the place of a weapon whose buttons include 3 (its hammer).
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "../generic/generic_stage.h"
#include "weapons/muzzle/DragObject.h"
#include "weapons/shotgun/gizmoShotgun.h"
#include "weapons/shotgun/orozShotgun.h"
#include "weapons/shotgun/shotguntrigger.h"
#include "weapons/shotgun/swipeLockShotgun.h"

namespace gb::shotgun_test {

using generic_test::kUnlimited;
using generic_test::kVibration;
using generic_test::StageOptions;

inline constexpr int kPump = 0;
// The lever model is shown at weapon 22's place: buttons 1, 2, 3 and 5.
inline constexpr int kLeverPlace = 22;
inline constexpr const char* kLeverModel = "Weapons/Ranch_Lever_12";
inline constexpr int kTube = 5;

inline StageOptions pump(std::vector<SettingsToggle> toggles = {}) {
  StageOptions o;
  o.weapon = kPump;
  o.toggles_on = std::move(toggles);
  return o;
}
inline StageOptions lever(std::vector<SettingsToggle> toggles = {}) {
  StageOptions o = pump(std::move(toggles));
  o.weapon = kLeverPlace;
  return o;
}

class ShotgunStage : public generic_test::GenericStage {
 public:
  // The lever model is shown at its place; weapon 0 is its own.
  explicit ShotgunStage(StageOptions s) : GenericStage(s, s.weapon == kLeverPlace ? kLeverModel : "") {}

  gizmoShotgun& action() { return *w().find(gizmoShotgun::kObjectName)->get<gizmoShotgun>(); }
  bool is_lever() { return action().leverAction; }
  // How long the loader refuses after a shell went in.
  double load_time() { return is_lever() ? 1.4 : 1.0; }

  // ---- loading ------------------------------------------------------------
  void load_by_button() {
    d.button(5);
    d.wait(load_time());
  }
  // Drags the loose shell onto the loading port and lets it go there.
  void load_by_drag() {
    const scene::Vec3 from = w().find("Shell")->position(), to = w().find("LoadingPort")->position();
    d.drag("Shell", to.x - from.x, to.y - from.y);
    d.release();
    d.wait(load_time());
  }
  void load(int shells) {
    for (int i = 0; i < shells; ++i) load_by_button();
  }

  // ---- the action -----------------------------------------------------------
  // One full stroke (open and close) by button 2.
  void pump_by_button() {
    d.button(2);
    d.wait(0.4);
  }
  // The fore-end's travel on the screen, in world units.
  float travel() {
    scene::GameObject& part = *w().find(gizmoShotgun::kObjectName);
    return std::fabs(action().XlockMax * part.lossy_scale().x);
  }
  // Back to the rear stop and let go there, then forward past the front stop
  // (each drag lands a frame in the zones the action needs on its way).
  void open_by_drag() {
    d.drag(gizmoShotgun::kObjectName, 1.3f * travel(), 0);
    d.release();
    d.wait(0.1);
  }
  void close_by_drag() {
    d.drag(gizmoShotgun::kObjectName, -1.44f * travel(), 0);
    d.release();
    d.wait(0.3);
  }
  void pump_by_drag() {
    open_by_drag();
    close_by_drag();
  }
  // A lever: swiped open, then shut.
  void lever_by_swipe() {
    d.swipe(gizmoShotgun::kObjectName, platform::Swipe::right);
    d.wait(0.2);
    d.swipe(gizmoShotgun::kObjectName, platform::Swipe::left);
    d.wait(0.3);
  }
  // Two shakes: the first opens the action, the second closes it.
  void pump_by_shake() {
    d.shake();
    d.wait(0.4);
    d.shake();
    d.wait(0.4);
  }
  // The lever model's hammer from down to full cock.
  void cock() {
    d.button(3);
    d.wait(0.1);
    d.button(3);
    d.wait(0.1);
  }

  // ---- firing ---------------------------------------------------------------
  // The fire button held for `seconds` (it tries a shot every 0.12 s).
  void fire(double seconds = 0.5) {
    d.hold_button(1, seconds);
    d.wait(0.2);
  }
};

}  // namespace gb::shotgun_test
