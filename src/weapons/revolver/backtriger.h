// backtriger.h: the revolver's hammer. Pressing it cocks it, turning the
// cylinder back one chamber, so that the next pull is a short single-action
// pull. Without `Colt` the hammer springs back when let go and stays cocked
// inside; with `Colt` it stays back until it is pressed again, which lowers it.
#pragma once

#include "scene/animator.h"
#include "scene/audio_source.h"
#include "scene/ref.h"
#include "scene/routine.h"
#include "scene/script_class.h"

namespace gb {

class backtriger : public scene::Script {
 public:
  static constexpr const char* kName = "backtriger";
  static void describe(scene::ScriptClass<backtriger>& c) {
    c.field("Colt", &backtriger::Colt)
        .field("BTrigerAudio", &backtriger::BTrigerAudio)
        .field("BTrigerAudioRel", &backtriger::BTrigerAudioRel)
        .statics([] { cock = backtrig1 = prstDole = false; });
  }

  static constexpr const char* kTriggerGraphicName = "okidac";
  static constexpr float kSpringBack = 0.06f;  // seconds from letting go to the hammer's return

  // The hammer has been cocked by hand and has turned the cylinder.
  static inline bool cock = false;
  // A trigger pull is in progress.
  static inline bool backtrig1 = false;
  // A finger is on the hammer.
  static inline bool prstDole = false;

  bool Colt = false;
  scene::CRef<scene::AudioSource> BTrigerAudio, BTrigerAudioRel;

  void on_start() override;
  void on_press() override;
  void on_release() override;

 private:
  scene::Routine DeCock();
  scene::CRef<scene::Animator> anim_;
  scene::Ref indicator_;
};

}  // namespace gb
