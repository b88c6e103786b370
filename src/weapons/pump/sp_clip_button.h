// sp_clip_button.h: the loading gate, on "sp_010_clip": each release lowers
// it or raises it (not while a shell is flying into the tube). Loading does
// not depend on it.
#pragma once

#include "scene/animation.h"
#include "scene/audio_source.h"
#include "scene/script_class.h"

namespace gb {

class sp_clip_button : public scene::Script {
 public:
  static constexpr const char* kName = "sp_clip_button";
  static void describe(scene::ScriptClass<sp_clip_button>& c) {
    c.field("clip_in", &sp_clip_button::clip_in)
        .field("clip_out", &sp_clip_button::clip_out)
        .statics([] { sp_clip = false; });
  }

  static inline bool sp_clip = false;  // the gate is up

  scene::AudioClipPtr clip_in, clip_out;

  void on_start() override { sp_clip = false; }
  void on_release() override;
};

}  // namespace gb
