// _initScript_globalVar.h: start-up settings of the main scene and the shot
// effects. When enabled it marks the first-interstitial pause for the host,
// reads the shot counter and opens the settings panel (settings1) for a
// second so that the toggles are loaded before the first shot. The weapons
// call a_PucajnEfekti on every shot: count, vibrate, blink the flash. It also
// receives the host's camera-permission answer.
#pragma once

#include <string>

#include "scene/ref.h"
#include "scene/routine.h"
#include "scene/script_class.h"

namespace gb {

class _initScript_globalVar : public scene::Script {
 public:
  static constexpr const char* kName = "_initScript_globalVar";
  static void describe(scene::ScriptClass<_initScript_globalVar>& c) {
    c.field("settings1", &_initScript_globalVar::settings1)
        .field("settings2", &_initScript_globalVar::settings2)
        .field("settings3", &_initScript_globalVar::settings3)
        .message("GivePremissionToCameraFromAS", &_initScript_globalVar::GivePremissionToCameraFromAS)
        .message("AskForCameraPremission", &_initScript_globalVar::AskForCameraPremission)
        .statics([] { ukupno_metaka = 0; });
  }

  // settings1: the object carrying the settings panel, opened for 1 s at
  // start-up; settings2: shown when it closes; settings3: kept for the scene.
  scene::Ref settings1, settings2, settings3;

  // Shots fired over all runs (stored when the menu screen opens).
  static inline int ukupno_metaka = 0;

  void on_enable() override;

  // Shot effects of one shot. Host failures are caught and logged here
  // ("shot_effects.host_failed"): a failed "Vibrate" skips that shot's flash,
  // and the caller's shot always goes on.
  static void a_PucajnEfekti();

  // Host answer to the camera-permission request: "True" or "False", letter
  // case and surrounding white space ignored;
  // anything else changes nothing.
  void GivePremissionToCameraFromAS(std::string itsBool);

  // The gun stage's flash toggle: the same as the menu's
  // (start_init::AskForCameraPremission). It is bound here because this
  // object is always active, and the menu screen's controller is hidden
  // while the gun stage shows.
  void AskForCameraPremission();

 private:
  scene::Routine Pocetna_podesavanja();
};

}  // namespace gb
