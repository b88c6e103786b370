// SlideRelease.h: the slide stop lever "Kocnica2" of the modular 9 mm pistol.
// A press clicks it; on a slide held open with no round chambered it also
// lowers the lever and sends the slide home, chambering a round (with an
// empty magazine the counter uncocks the pistol again in the next frame).
#pragma once

#include "scene/script_class.h"

namespace gb {

class SlideRelease : public scene::Script {
 public:
  static constexpr const char* kName = "SlideRelease";
  static constexpr const char* kLeverName = "Kocnica2";
  static constexpr const char* kSlideName = "p238_028_reload_part";
  static void describe(scene::ScriptClass<SlideRelease>&) {}

  void on_press() override;
};

}  // namespace gb
