// muzzle_stage.h: the gun stage showing the Musket (weapon 25) or the
// Flintlock (weapon 1), with the steps a player takes to charge them by the
// action buttons or by dragging the loading items, and readers for the
// charge and the pointing hint.
#pragma once

#include <string>

#include "scene/collider.h"
#include "../generic/generic_stage.h"
#include "weapons/muzzle/DragBall.h"
#include "weapons/muzzle/DragBarut.h"
#include "weapons/muzzle/DragCap.h"
#include "weapons/muzzle/orozFlint.h"
#include "weapons/muzzle/rifleRotate.h"
#include "weapons/muzzle/sipkaFlint.h"
#include "weapons/muzzle/triggerFlint.h"

namespace gb::muzzle_test {

using generic_test::GenericStage;
using generic_test::StageOptions;

inline constexpr int kMusket = 25, kFlintlock = 1;

class MusketStage : public GenericStage {
 public:
  explicit MusketStage(StageOptions s = {kMusket}) : GenericStage(with_weapon(s, kMusket)) {}

  static StageOptions with_weapon(StageOptions s, int weapon) {
    s.weapon = weapon;
    return s;
  }

  // ---- the steps of a charge, by the action buttons ----
  void turn() { d.button(2), d.wait(0.4); }
  void powder() { d.button(8), d.wait(5.1); }  // pours for 5 s
  void ball() { d.button(5), d.wait(1.1); }
  void ram() { d.button(9), d.wait(2.6); }
  void cock() { d.button(3), d.wait(0.15); }
  void cap() { d.button(7), d.wait(1.5); }
  void fire() { d.hold_button(1, 0.2), d.wait(1.0); }
  // Upright, powder, ball, rammed, back to horizontal, half cock, cap, full cock.
  void full_charge() {
    turn(), powder(), ball(), ram(), turn();
    cock(), cap(), cock();
  }

  // ---- dragging an item onto a part ----
  scene::Vec2 centre(const std::string& name) {
    auto* c = obj(name).get<scene::Collider2D>();
    return c ? c->world_center() : obj(name).position().xy();
  }
  void drop_on(const std::string& item, const std::string& target) {
    const scene::Vec2 from = centre(item), to = centre(target);
    d.drag(item, to.x - from.x, to.y - from.y);
    d.frames(1);
    d.release();
  }

  bool hint() { return w().find("HelpMe(Clone)") != nullptr; }
  std::string parent_of(const std::string& name) {
    scene::GameObject* p = obj(name).parent();
    return p ? p->name() : "";
  }
};

}  // namespace gb::muzzle_test
