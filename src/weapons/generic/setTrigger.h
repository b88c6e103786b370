// setTrigger.h: the set trigger of the muzzle-loader, the rear trigger that
// is pulled to set the main trigger ("Okidac"). Its flag is read by the
// muzzle-loader's trigger, which clears it when it fires.
#pragma once

#include "scene/audio_source.h"
#include "scene/script_class.h"

namespace gb {

class setTrigger : public scene::Script {
 public:
  static constexpr const char* kName = "setTrigger";
  static void describe(scene::ScriptClass<setTrigger>& c) {
    c.field("trigPress", &setTrigger::trigPress)
        .field("trigRelease", &setTrigger::trigRelease)
        .field("Off", &setTrigger::Off)
        .statics([] { isSet = prstDole = false; });
  }

  // The main trigger is set.
  static inline bool isSet = false;
  // A finger is on the set trigger.
  static inline bool prstDole = false;

  scene::AudioClipPtr trigPress, trigRelease, Off;
  scene::CRef<scene::AudioSource> aud;

  void on_start() override;
  void on_press() override;
  void on_release() override;
};

}  // namespace gb
