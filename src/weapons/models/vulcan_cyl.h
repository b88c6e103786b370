// vulcan_cyl.h: the barrel cluster of the rotary machine gun. Every frame it
// turns toward pozicija steps of 51.42 degrees about its own right axis (the
// weapon's, as it rests), blending by rotateFloat; each new step restarts
// the whirr on "Cylindar".
#pragma once

#include "scene/audio_source.h"
#include "scene/ref.h"
#include "scene/script_class.h"

namespace gb {

class vulcan_cyl : public scene::Script {
 public:
  static constexpr const char* kName = "vulcan_cyl";
  static void describe(scene::ScriptClass<vulcan_cyl>& c);

  static constexpr float kStepDegrees = 51.42f;
  static constexpr const char* kSoundName = "Cylindar";

  // The barrel step the cluster turns toward.
  static inline int pozicija = 1;
  // The share of the way to it the cluster turns each frame.
  static inline float rotateFloat = 0.3f;

  // ---- template ----
  scene::AudioClipPtr minigun_working_low;

  // ---- run time ----
  int test1 = 1;  // the last step seen

  void on_start() override;
  void update() override;

 private:
  scene::CRef<scene::AudioSource> aud_;
};

}  // namespace gb
