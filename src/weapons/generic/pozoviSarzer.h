// pozoviSarzer.h: a magazine button on the weapon itself. A press on it is
// the magazine button ("SarzerF" to "clip"), its release ends that press
// ("CallMouseUp" to "clip").
#pragma once

#include "scene/script_class.h"

namespace gb {

class pozoviSarzer : public scene::Script {
 public:
  static constexpr const char* kName = "pozoviSarzer";
  static void describe(scene::ScriptClass<pozoviSarzer>& c) {}

  void on_press() override;
  void on_release() override;
};

}  // namespace gb
