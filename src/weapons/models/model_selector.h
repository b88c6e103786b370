// model_selector.h: the fire selectors, safeties and burst selector of the
// per-model weapons, as one lever that steps through its positions in a
// ring. Each member (lock_script, lock_script_556, lock_script_kriss,
// lock_script_kriss_2, ...) is a class with one shared flag per position and
// hands this base its row: the flags in ring order (the first is the one set
// at start), the clip of each step and the lever's object. A release of a
// press on the lever moves it one step: the step's clip plays outright on the
// lever and its click once on the lever's audio source.
#pragma once

#include "scene/animation.h"
#include "scene/audio_source.h"
#include "scene/ref.h"
#include "scene/script_class.h"

namespace gb {

struct SelectorRow {
  static constexpr int kMaxPositions = 4;
  int positions = 0;
  bool* flags[kMaxPositions]{};        // ring order; flags[0] is set at start
  const char* steps[kMaxPositions]{};  // clip of the step from position i to i + 1
  const char* lever_object = "lock";  // its animation player and audio source
  float pitch = 0;                     // > 0: the click's pitch, set before each step
  // A pistol's safety: it moves on the press (not the release), and one
  // clip serves both ways, cross-faded from its start at speed 1 off safe and
  // from its end at speed -1 back on safe.
  bool on_press = false;
  const char* fade_clip = nullptr;
  const char* sound_field = "cock";  // the template's name of the click
};

class model_selector : public scene::Script {
 public:
  explicit model_selector(const SelectorRow& row) : row_(row) {}

  template <class T>
  static void describe_member(scene::ScriptClass<T>& c) {
    c.field(T::kRow.sound_field, static_cast<scene::AudioClipPtr T::*>(&model_selector::cock)).statics([] { reset(T::kRow); });
  }

  scene::AudioClipPtr cock;

  void on_start() override;
  void on_press() override;
  void on_release() override;
  // The position that is set (0 when none is).
  int position() const;

 protected:
  // A member's further steps after the lever has moved to position `to`.
  virtual void moved(int /*to*/) {}

 private:
  static void reset(const SelectorRow& row);
  void step();

  const SelectorRow& row_;
  scene::CRef<scene::AnimationPlayer> anim_;
  scene::CRef<scene::AudioSource> aud_;
};

}  // namespace gb
