// model_hammer.h: the external hammer of the per-model pistols. Each member
// (p238_back_trigger, ...) is a class with its own hammer flag and hands
// this base its row: the slide-back flag that blocks it and its clip.
//
// A press on the hammer, with the slide forward, lowers a cocked hammer or
// cocks a lowered one and clicks. The hammer flag does not gate firing: the
// triggers drop and cock it on every shot ("b_trig_fwd", "b_trig_back") and
// the slides cock it when racked.
#pragma once

#include "scene/animation.h"
#include "scene/audio_source.h"
#include "scene/ref.h"
#include "scene/script_class.h"

namespace gb {

struct HammerRow {
  bool* cocked = nullptr;            // the hammer is back
  const bool* slide_back = nullptr;  // the slide is back: the hammer does not move
  // One clip cross-faded both ways (cocking from its start at speed 1,
  // lowering from its end at speed -1), answering "b_trig_back" and
  // "b_trig_fwd"; or, when cock_clip is set, two clips played outright.
  const char* clip = nullptr;
  const char* cock_clip = nullptr;
  const char* lower_clip = nullptr;
};

class model_hammer : public scene::Script {
 public:
  explicit model_hammer(const HammerRow& row) : row_(row) {}

  template <class T>
  static void describe_member(scene::ScriptClass<T>& c) {
    using M = void (T::*)();
    c.field("GUN_COCK", static_cast<scene::AudioClipPtr T::*>(&model_hammer::GUN_COCK))
        .statics([] { *T::kRow.cocked = false; });
    if (T::kRow.clip)
      c.message("b_trig_back", static_cast<M>(&model_hammer::b_trig_back))
          .message("b_trig_fwd", static_cast<M>(&model_hammer::b_trig_fwd));
  }

  scene::AudioClipPtr GUN_COCK;

  void on_start() override;
  void on_press() override;

  void b_trig_back();
  void b_trig_fwd();

 private:
  const HammerRow& row_;
  scene::CRef<scene::AnimationPlayer> anim_;
  scene::CRef<scene::AudioSource> aud_;
};

}  // namespace gb
