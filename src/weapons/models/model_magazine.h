// model_magazine.h: the magazine shared by the per-model weapons. Each
// member (clip_script, clip_script_kriss, ...) is a class with its own
// magazine-in flag and hands this base its row: its clips, catch, tilts,
// capacity, counter and the shot counts it paces advertisements by.
//
// A touch drops a seated magazine (the count keeps only a chambered round)
// or seats one (the capacity, plus a chambered round). A drop after enough
// shots asks the host for an advertisement and restarts the shot counts.
#pragma once

#include "scene/animation.h"
#include "scene/audio_source.h"
#include "scene/ref.h"
#include "scene/script_class.h"

namespace gb {

struct MagazineRow {
  bool* clip = nullptr;              // the magazine is in
  const bool* cocked = nullptr;      // a round is chambered (null: never)
  int* P[2]{};                       // trigger shot counts tested and reset at a drop (second may be null)
  const int* count = nullptr;        // the counter's round count
  const int* max_bullets = nullptr;  // the counter's capacity
  bool* clear_on_drop = nullptr;     // a flag a drop clears (null: none)
  const char* counter_object = "gui_bullets";
  const char* set = "set_bulets";  // the counter's set message
  int capacity = 0;
  int ad_multiplier = 4;    // advertisement after this many magazines' worth of shots
  bool on_release = false;  // toggles on the release of a press (else on the press)
  const char* magazine_object = "clip_full";
  const char* out_clip = "clip_down";
  const char* in_clip = "clip_up";
  const char* out_field = "clip_out";  // the template's names of the drop and insertion sounds
  const char* in_field = "clip_in";
  float in_speed = 0;  // > 0: the insertion clip is cross-faded from its start at this speed
  float in_pitch = 0;  // > 0: the insertion sound restarts the source at this pitch
  // The magazine catch: its clip on a drop, and on the release of a press
  // that left the magazine out; speed 0 plays them outright, else the drop
  // clip is cross-faded from its start at speed and back from its end.
  const char* catch_object = nullptr;
  const char* catch_drop = nullptr;
  const char* catch_release = nullptr;
  float catch_speed = 0;
  bool sounds_on_catch = false;           // the magazine's sounds also play on the catch
  float drop_float = 0, drop_rotate = 0;  // the tilt of a drop (both 0: none)
  bool shake = true;                      // the seating jolt: first delay, middle pair, final rotateFloat
  float shake_delay = 0, shake_mid_float = 0, shake_mid_rotate = 0, shake_final_float = 0;
};

class model_magazine : public scene::Script {
 public:
  explicit model_magazine(const MagazineRow& row) : row_(row) {}

  template <class T>
  static void describe_member(scene::ScriptClass<T>& c) {
    c.field(T::kRow.out_field, static_cast<scene::AudioClipPtr T::*>(&model_magazine::clip_out))
        .field(T::kRow.in_field, static_cast<scene::AudioClipPtr T::*>(&model_magazine::clip_in))
        .statics([] { *T::kRow.clip = false; });
  }

  scene::AudioClipPtr clip_out, clip_in;

  void on_start() override;
  void on_press() override;
  void on_release() override;

 private:
  void toggle();
  void drop();
  void insert();
  void set_count(int n);
  void sound(const scene::AudioClipPtr& c);
  scene::Routine Shake();

  const MagazineRow& row_;
  scene::CRef<scene::AnimationPlayer> anim_;
  scene::CRef<scene::AudioSource> aud_;
};

}  // namespace gb
