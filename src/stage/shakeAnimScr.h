// shakeAnimScr.h: the shake-the-phone hint ("Prefab/ShakePhone",
// "Prefab/ShakeShotgun"). When it starts it waits 0.9 s, plays its
// animator's state "ShakePhAnim", plays it again 1.8 s later and removes the
// hint 1.7 s after that.
#pragma once

#include "scene/script_class.h"

namespace gb {

class shakeAnimScr : public scene::Script {
 public:
  static constexpr const char* kName = "shakeAnimScr";
  static void describe(scene::ScriptClass<shakeAnimScr>& c) {}

  static constexpr const char* kState = "ShakePhAnim";
  static constexpr float kFirstDelay = 0.9f, kSecondDelay = 1.8f, kRemoveDelay = 1.7f;

  void on_start() override;

 private:
  scene::Routine show_hint();
  void play();
};

}  // namespace gb
