// help.h: a short-lived help object (a hint arrow or hand): it removes
// itself 0.7 s after it starts on a single-shot weapon, 1.5 s otherwise.
#pragma once

#include "scene/routine.h"
#include "scene/script_class.h"

namespace gb {

class help : public scene::Script {
 public:
  static constexpr const char* kName = "help";
  static void describe(scene::ScriptClass<help>& c) { c.field("singleShot", &help::singleShot); }

  static constexpr float kSingleShotSeconds = 0.7f;
  static constexpr float kSeconds = 1.5f;

  // The help object belongs to a single-shot weapon.
  bool singleShot = false;

  void on_start() override;

 private:
  scene::Routine remove_later();
};

}  // namespace gb
