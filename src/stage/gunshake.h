// gunshake.h: returns a shaken weapon object to its idle pose: the routine
// "gunshakewait", started by the weapon scripts, waits 0.2 s and plays the
// animator state "iddlegun".
#pragma once

#include "scene/animator.h"
#include "scene/ref.h"
#include "scene/script_class.h"

namespace gb {

class gunshake : public scene::Script {
 public:
  static constexpr const char* kName = "gunshake";
  static void describe(scene::ScriptClass<gunshake>& c) { c.message("gunshakewait", &gunshake::gunshakewait); }

  static constexpr const char* kIdleState = "iddlegun";
  static constexpr float kDelay = 0.2f;

  scene::CRef<scene::Animator> anim;

  void on_start() override;
  scene::Routine gunshakewait();
};

}  // namespace gb
