// rifleRotate.h: turns the musket upright (muzzle up, for loading from the
// muzzle) and back, by a press on the rifle or by action button 2
// ("ReloadBack"), and moves the stage's "RainGO" to the placement of each
// pose. It will not turn while powder is being poured, nor back while the
// ramrod works or with a ball in the barrel that is not rammed (then the
// flask shows the ramming hint).
#pragma once

#include "scene/animator.h"
#include "scene/audio_source.h"
#include "scene/ref.h"
#include "scene/routine.h"
#include "scene/script_class.h"

namespace gb {

class rifleRotate : public scene::Script {
 public:
  static constexpr const char* kName = "rifleRotate";
  static void describe(scene::ScriptClass<rifleRotate>& c) {
    c.field("rotate", &rifleRotate::rotate)
        .field("rotateInverse", &rifleRotate::rotateInverse)
        .field("tarvel", &rifleRotate::tarvel)
        .message("ReloadBack", &rifleRotate::ReloadBack)
        .message("ReloadFwd", &rifleRotate::ReloadFwd)
        .statics([] { musketRot = false; });
  }

  // The rifle stands upright for loading.
  static inline bool musketRot = false;

  scene::AudioClipPtr rotate, rotateInverse;
  bool tarvel = false;  // model variant with its own "RainGO" placements
  scene::CRef<scene::AudioSource> aud;
  scene::Ref RainGO;

  void on_enable() override;
  void on_start() override;
  void on_press() override { ReloadBack(); }
  void ReloadBack();
  void ReloadFwd() {}

  // Places "RainGO" for the rifle upright or lying.
  void place_rain(bool upright);

 private:
  scene::Routine VratiRotaciju();
  scene::Routine PlaceAfterFrame();
};

}  // namespace gb
