// model_handle.h: the cocking handle shared by the per-model rifles. Each
// member (reload_script, reload_script_kriss, ...) is a class with its own
// two action flags (handle back, round chambered) and hands this base its
// row: handle and bolt-panel clips and speeds, the tilt of a pull, the
// ejection timing and its counter.
//
// A press pulls the handle back: a chambered round is ejected (one round off
// the counter), otherwise the weapon is cocked. A release lets it go forward.
// The trigger cycles the handle and the bolt panel on every shot through the
// messages below.
#pragma once

#include "scene/animation.h"
#include "scene/audio_source.h"
#include "scene/particle_emitter.h"
#include "scene/ref.h"
#include "scene/script_class.h"

namespace gb {

struct HandleRow {
  bool* reloaded = nullptr;      // the handle is back
  bool* OnceReloaded = nullptr;  // a round is chambered
  const char* counter_object = "gui_bullets";
  const char* decrement = "dec_bulets";
  const char* handle_object = "rel_button";  // its animation player and audio source
  const char* handle_clip = "rel_part_back";    // cross-faded back at handle_speed, forward at -handle_speed
  const char* handle_fwd_clip = nullptr;        // set: handle_clip and this played outright (no slide messages)
  float handle_speed = 0;
  const char* panel_object = nullptr;  // the bolt panel moving with the handle; null: none
  const char* panel_clip = "rel_panel";
  float panel_speed = 0;
  // The fast pull of each shot: message name (null: none), whether it moves
  // the panel rather than the handle, and its speed.
  const char* fast_back = nullptr;
  bool fast_moves_panel = false;
  float fast_speed = 0;
  float press_float = 0, press_rotate = 0;  // the tilt of a pull (rotateFloat / rotate)
  float release_float = 0;                  // and of the release (rotate 0)
  float eject_delay = 0, fall_delay = 0.8f;
  float press_pitch = 0;          // 0: the handle's pitch is left alone
  bool moves_always = false;      // every press and release moves the handle, whatever the flags
  bool cocks_on_release = false;  // a pull on an empty chamber cocks only when let go
  const char* fall_field = "Bull_Fall";  // the template's name of the ejected round's landing
  // An ejected round as a copy of this template under round_anchor (null:
  // a particle from "Meci" and the round shown in the port, "Metak11").
  const char* round_copy = nullptr;
  const char* round_anchor = nullptr;
};

class model_handle : public scene::Script {
 public:
  explicit model_handle(const HandleRow& row) : row_(row) {}

  template <class T>
  static void describe_member(scene::ScriptClass<T>& c) {
    using M = void (T::*)();
    c.field("Gun_Reload_Back", static_cast<scene::AudioClipPtr T::*>(&model_handle::Gun_Reload_Back))
        .field("Gun_Reload_Fwd", static_cast<scene::AudioClipPtr T::*>(&model_handle::Gun_Reload_Fwd))
        .field(T::kRow.fall_field, static_cast<scene::AudioClipPtr T::*>(&model_handle::Bull_Fall))
        .statics([] { *T::kRow.reloaded = *T::kRow.OnceReloaded = false; });
    if (!T::kRow.handle_fwd_clip)
      c.message("rel_part_back", static_cast<M>(&model_handle::rel_part_back))
          .message("rel_part_fwd", static_cast<M>(&model_handle::rel_part_fwd));
    if (!T::kRow.round_copy) c.message("MetakAnim", static_cast<M>(&model_handle::MetakAnim));
    if (T::kRow.panel_object)
      c.message("rel_panel_back", static_cast<M>(&model_handle::rel_panel_back))
          .message("rel_panel_fwd", static_cast<M>(&model_handle::rel_panel_fwd));
    if (T::kRow.fast_back) c.message(T::kRow.fast_back, static_cast<M>(&model_handle::fast_back));
  }

  scene::AudioClipPtr Gun_Reload_Back, Gun_Reload_Fwd, Bull_Fall;

  void on_enable() override;
  void on_start() override;
  void on_press() override;
  void on_release() override;

  void rel_part_back();
  void rel_part_fwd();
  void rel_panel_back();
  void rel_panel_fwd();
  void fast_back();
  // One live round out of the port.
  void MetakAnim();

 protected:
  void back();
  void forward();
  void sound(const scene::AudioClipPtr& c);
  // The ejected round: out of the port after eject_delay, landing after fall_delay.
  scene::Routine WaitCaure();
  scene::Routine Bullets_Fall();

 private:
  const HandleRow& row_;
  scene::CRef<scene::AnimationPlayer> anim_, panel_;
  scene::CRef<scene::AudioSource> aud_;
  scene::CRef<scene::ParticleEmitter> MetakEff;
  scene::Ref DummyBullet;
};

}  // namespace gb
