// backtrigger_f.h: the flintlock's cock, on "backtrigger". A press (or its
// action button) cocks it, a second press lets it down again; the shot lets
// it fall fast ("Backtrig_fwd").
#pragma once

#include "scene/animation.h"
#include "scene/audio_source.h"
#include "scene/ref.h"
#include "scene/script_class.h"

namespace gb {

class backtrigger_f : public scene::Script {
 public:
  static constexpr const char* kName = "backtrigger_f";
  static void describe(scene::ScriptClass<backtrigger_f>& c) {
    c.field("cock", &backtrigger_f::cock)
        .message("Backtrig_fwd", &backtrigger_f::Backtrig_fwd)
        .statics([] { backtrig = false; });
  }

  static constexpr const char* kObjectName = "backtrigger";

  // The cock is cocked.
  static inline bool backtrig = false;

  scene::AudioClipPtr cock;
  scene::CRef<scene::AnimationPlayer> anim;
  scene::CRef<scene::AudioSource> aud;

  void on_start() override;
  void on_press() override;
  // The cock falls.
  void Backtrig_fwd();
};

}  // namespace gb
