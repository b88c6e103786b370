// testEff.h: a shot-sound relay: the message "Pucanj" plays the audio source
// of the object "SoundObj", found when the script starts.
#pragma once

#include "scene/audio_source.h"
#include "scene/ref.h"
#include "scene/script_class.h"

namespace gb {

class testEff : public scene::Script {
 public:
  static constexpr const char* kName = "testEff";
  static void describe(scene::ScriptClass<testEff>& c) { c.message("Pucanj", &testEff::Pucanj); }

  static constexpr const char* kSoundName = "SoundObj";

  scene::CRef<scene::AudioSource> sound;

  void on_start() override;
  void Pucanj();
};

}  // namespace gb
