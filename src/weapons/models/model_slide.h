// model_slide.h: the slide shared by the per-model pistols. Each member
// (p238_reload_script, ...) is a class with its own two action flags (slide
// back, round chambered) and hands this base its row: its companions' flags,
// the slide clip and speeds, the tilts, the hammer it cocks, the ejection
// timing and its counter.
//
// A press racks the slide: a chambered round is ejected (one round off the
// counter), a round is chambered from a seated magazine, and the hammer is
// cocked; a press on a slide held open after the last round, with rounds in
// a fresh magazine, chambers and closes it at once. Every release closes it.
// The trigger moves it on every shot through the messages below.
#pragma once

#include "scene/animation.h"
#include "scene/audio_source.h"
#include "scene/particle_emitter.h"
#include "scene/ref.h"
#include "scene/script_class.h"

namespace gb {

struct SlideRow {
  bool* reloaded = nullptr;        // the slide is back
  bool* OnceReloaded = nullptr;    // a round is chambered
  const bool* magazine = nullptr;  // the magazine-in flag
  const int* count = nullptr;      // the counter's round count
  const char* counter_object = nullptr;
  const char* decrement = nullptr;
  const char* slide_clip = nullptr;  // cross-faded back at speed, forward at -speed
  float speed = 1, fast_speed = 4;   // a pull; the shot's "rel_part_backX4"
  float press_float = 0, press_rotate = 0, release_float = 0;
  float eject_delay = 0, fall_delay = 0.9f;
  // The hammer cocked by a rack: its flag and object, sent "b_trig_back"
  // (or played hammer_clip outright when that is set).
  bool* hammer = nullptr;
  const char* hammer_object = nullptr;
  const char* hammer_clip = nullptr;
  // The slide stop lowered when a press closes a held-open slide (null: none).
  const char* slide_stop_object = nullptr;
  const char* slide_stop_clip = nullptr;
};

class model_slide : public scene::Script {
 public:
  explicit model_slide(const SlideRow& row) : row_(row) {}

  template <class T>
  static void describe_member(scene::ScriptClass<T>& c) {
    using M = void (T::*)();
    c.field("Gun_Reload_Back", static_cast<scene::AudioClipPtr T::*>(&model_slide::Gun_Reload_Back))
        .field("Gun_Reload_Fwd", static_cast<scene::AudioClipPtr T::*>(&model_slide::Gun_Reload_Fwd))
        .field("Bullets_falls", static_cast<scene::AudioClipPtr T::*>(&model_slide::Bullets_falls))
        .message("rel_part_back", static_cast<M>(&model_slide::rel_part_back))
        .message("rel_part_fwd", static_cast<M>(&model_slide::rel_part_fwd))
        .message("rel_part_backX4", static_cast<M>(&model_slide::rel_part_backX4))
        .message("zvuk_repetira", static_cast<M>(&model_slide::zvuk_repetira))
        .message("MetakAnim", static_cast<M>(&model_slide::MetakAnim))
        .statics([] { *T::kRow.reloaded = *T::kRow.OnceReloaded = false; });
  }

  scene::AudioClipPtr Gun_Reload_Back, Gun_Reload_Fwd, Bullets_falls;

  void on_enable() override;
  void on_start() override;
  void on_press() override;
  void on_release() override;

  void rel_part_back();
  void rel_part_fwd();
  void rel_part_backX4();
  // The slide's forward sound, after the trigger has returned it.
  void zvuk_repetira();
  // One live round out of the port.
  void MetakAnim();

 private:
  void cock_hammer();
  void sound(const scene::AudioClipPtr& c);
  scene::Routine WaitCaure();
  scene::Routine Bullets();

  const SlideRow& row_;
  scene::CRef<scene::AnimationPlayer> anim_;
  scene::CRef<scene::AudioSource> aud_;
  scene::CRef<scene::ParticleEmitter> MetakEff;
  scene::Ref DummyBullet;
};

}  // namespace gb
