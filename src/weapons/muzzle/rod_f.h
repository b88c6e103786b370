// rod_f.h: the flintlock's ramrod, on "rod". A release on it (or its action
// button) rams: the first time after the weapon is made a long ramming
// ("rod_fill", 1.2 s, during which further taps do nothing), afterwards a
// short one ("rod_fill_2"); with the ball in, the pistol is loaded
// (`napunjen`). The weapon rocks with each stroke.
#pragma once

#include <cstddef>

#include "scene/animation.h"
#include "scene/audio_source.h"
#include "scene/ref.h"
#include "scene/routine.h"
#include "scene/script_class.h"

namespace gb {

class rod_f : public scene::Script {
 public:
  static constexpr const char* kName = "rod_f";
  static void describe(scene::ScriptClass<rod_f>& c) {
    c.field("loading", &rod_f::loading).statics([] { napunjen = anim_run = false; });
  }

  static constexpr const char* kObjectName = "rod";

  // The charge is rammed: the pistol is loaded.
  static inline bool napunjen = false;
  // The ramrod is working.
  static inline bool anim_run = false;

  scene::AudioClipPtr loading;
  bool filled = false;    // the first, long ramming has been started
  bool filled_2 = false;  // the first ramming has finished
  scene::CRef<scene::AnimationPlayer> ak;
  scene::CRef<scene::AudioSource> aks;

  void on_enable() override;
  void on_start() override;
  void on_release() override;

  // A step of the weapon's rocking with the strokes: a wait, then the tilt.
  struct Rock;

 private:
  scene::Routine Wait();
  scene::Routine Wait2();
  // The stroke's sound after `before` s, then the weapon rocked step by step.
  scene::Routine rock(const Rock* steps, std::size_t count, float before, bool first);
};

}  // namespace gb
