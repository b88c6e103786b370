// orozFlint.h: the percussion hammer of the musket, on "Oroz". A press (or
// "LockState" from action button 3) lifts it from down to half cock and from
// half to full cock; at full cock a press only clicks. Only the trigger lets
// it fall ("orozDecock").
#pragma once

#include "scene/animator.h"
#include "scene/audio_source.h"
#include "scene/ref.h"
#include "scene/script_class.h"

namespace gb {

class orozFlint : public scene::Script {
 public:
  static constexpr const char* kName = "orozFlint";
  static void describe(scene::ScriptClass<orozFlint>& c) {
    c.field("cock", &orozFlint::cock)
        .field("cockOFF", &orozFlint::cockOFF)
        .message("LockState", &orozFlint::LockState)
        .statics([] { cocked = halfCocked = false; });
  }

  static constexpr const char* kObjectName = "Oroz";

  // The hammer is at full cock.
  static inline bool cocked = false;
  // The hammer is at half cock. Not reset when a musket starts: it keeps its
  // value for the whole run.
  static inline bool halfCocked = false;

  scene::AudioClipPtr cock, cockOFF;
  scene::CRef<scene::Animator> anim;
  scene::CRef<scene::AudioSource> aud;

  void on_start() override;
  void on_press() override { LockState(); }
  void LockState();
};

}  // namespace gb
