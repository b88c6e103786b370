// kundak.h: a part of the stock that slides in and out (clip "buttAnimIn"):
// on the musket the lid of the cap box in the butt. The message
// "StaviKapislu" toggles it; a rightward swipe closes it, a leftward one
// opens it, a downward one toggles it; a refused move sounds higher.
#pragma once

#include "scene/animation.h"
#include "scene/audio_source.h"
#include "scene/math.h"
#include "scene/ref.h"
#include "scene/script_class.h"

namespace gb {

class kundak : public scene::Script {
 public:
  static constexpr const char* kName = "kundak";
  static void describe(scene::ScriptClass<kundak>& c) { c.message("StaviKapislu", &kundak::StaviKapislu); }

  scene::Vec2 firstPressPos, secondPressPos, currentSwipe;
  bool buttOut = true;  // the part is out
  scene::CRef<scene::AudioSource> aud;
  scene::CRef<scene::AnimationPlayer> anim;

  void on_start() override;
  void on_press() override;
  void on_release() override;
  void StaviKapislu();

 private:
  void move_in();
  void move_out();
  void toggle();
  void sound();
};

}  // namespace gb
