// orozS.h: the visible hammer of a generic weapon, on "Oroz". A press (or
// "LockState" from action button 3 when the hammer is its target) cocks or
// lowers it; the trigger, the slide and the selector move it by message.
// While the slide is held open after the last round a press only clicks.
#pragma once

#include "scene/animation.h"
#include "scene/animator.h"
#include "scene/audio_source.h"
#include "scene/ref.h"
#include "scene/script_class.h"

namespace gb {

class orozS : public scene::Script {
 public:
  static constexpr const char* kName = "orozS";
  static void describe(scene::ScriptClass<orozS>& c) {
    c.field("triger_hammer", &orozS::triger_hammer)
        .field("cock", &orozS::cock)
        .message("LockState", &orozS::LockState)
        .message("orozBack", &orozS::orozBack)
        .message("orozBackSlow", &orozS::orozBackSlow)
        .message("orozFwdSlow", &orozS::orozFwdSlow)
        .statics([] { cocked = false; });
  }

  static constexpr const char* kObjectName = "Oroz";

  // The hammer is cocked.
  static inline bool cocked = false;

  bool triger_hammer = false;  // moving the hammer by hand also moves the trigger
  scene::AudioClipPtr cock;
  scene::CRef<scene::Animator> orozA;
  scene::CRef<scene::AudioSource> orozSnd;
  scene::Ref okidacGO;
  scene::CRef<scene::AnimationPlayer> okidacAN;
  scene::Ref Sarzer;

  void on_start() override;
  void on_press() override;
  void LockState();
  void orozBack();
  void orozBackSlow();
  void orozFwdSlow();
};

}  // namespace gb
