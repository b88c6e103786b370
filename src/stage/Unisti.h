// Unisti.h: a short-lived effect object that removes itself 0.65 s (game
// time) after it starts.
#pragma once

#include "scene/script_class.h"

namespace gb {

class Unisti : public scene::Script {
 public:
  static constexpr const char* kName = "Unisti";
  static void describe(scene::ScriptClass<Unisti>& c) {}

  static constexpr float kLifetime = 0.65f;

  void on_start() override;

 private:
  scene::Routine destroy_later();
};

}  // namespace gb
