// clip_scriptN.h: the magazine of a generic weapon, on "clip". It moves
// between out, half inserted and fully seated: by a vertical swipe on it, by
// the magazine button ("SarzerF" from action button 4 or a pozoviSarzer
// button) and, from half inserted, by shaking the phone. Seating fills the
// round count, dropping leaves only the chambered round. A three-position
// magazine (ImaShake) stops at half and shows the shake hint up to three
// times; an advertisement is asked for at a drop after four magazines'
// worth of shots. Position flags change 0.05201 s after each command.
#pragma once

#include "scene/animation.h"
#include "scene/animator.h"
#include "scene/audio_source.h"
#include "scene/ref.h"
#include "scene/script_class.h"

namespace gb {

class clip_scriptN : public scene::Script {
 public:
  static constexpr const char* kName = "clip_scriptN";
  static void describe(scene::ScriptClass<clip_scriptN>& c) {
    c.field("ImaShake", &clip_scriptN::ImaShake)
        .field("clipButton", &clip_scriptN::clipButton)
        .field("Transp", &clip_scriptN::Transp)
        .field("releaseBolt", &clip_scriptN::releaseBolt)
        .field("objToMove", &clip_scriptN::objToMove)
        .field("metakSarzer", &clip_scriptN::metakSarzer)
        .field("plocica", &clip_scriptN::plocica)
        .field("naKlik", &clip_scriptN::naKlik)
        .field("clip_in", &clip_scriptN::clip_in)
        .field("clip_in_full", &clip_scriptN::clip_in_full)
        .field("clip_out", &clip_scriptN::clip_out)
        .message("SarzerF", &clip_scriptN::SarzerF)
        .message("CallMouseUp", &clip_scriptN::CallMouseUp)
        .message("HapticsOn", &clip_scriptN::HapticsOn)
        .message("SarzerGoreDoPola", &clip_scriptN::SarzerGoreDoPola)
        .message("SarzerDoKraja", &clip_scriptN::SarzerDoKraja)
        .message("SarzerDole", &clip_scriptN::SarzerDole)
        .statics([] {
          clipDole = true;
          clipSredina = clipGore = prstDole = false;
        });
  }

  static constexpr const char* kObjectName = "clip";
  static constexpr const char* kButtonName = "clip_button";
  static constexpr const char* kHintTemplate = "Prefab/ShakePhone";
  static constexpr const char* kHintCopy = "ShakePhone(Clone)";
  static constexpr float kFlagDelay = 0.05201f;

  // Position: out, half inserted, fully seated (one true at rest).
  static inline bool clipDole = true;
  static inline bool clipSredina = false;
  static inline bool clipGore = false;
  // A finger is on the magazine.
  static inline bool prstDole = false;

  // ---- template ----
  bool ImaShake = false;
  bool clipButton = false;
  bool Transp = false;
  bool releaseBolt = false;
  scene::Ref objToMove;
  scene::Ref metakSarzer;
  bool plocica = false;
  bool naKlik = false;
  scene::AudioClipPtr clip_in, clip_in_full, clip_out;

  // ---- shake detector ----
  bool shakeMoze = true;
  float accelerometerUpdateInterval = 1.0f / 60.0f;
  float lowPassKernelWidthInSeconds = 1.0f;
  float shakeDetectionThreshold = 2.1f;
  float lowPassFilterFactor = 0;
  scene::Vec3 lowPassValue{}, acceleration{}, deltaAcceleration{};

  // ---- run time ----
  scene::CRef<scene::Animator> animator;
  scene::CRef<scene::AudioSource> aud;
  scene::CRef<scene::AnimationPlayer> anim2;
  scene::Vec2 firstPressPos, secondPressPos, currentSwipe;
  bool OnClick = false;
  bool dugmeKlik = false;
  int brojac = 3;  // shake hints still to show
  scene::Ref player;

  void on_enable() override;
  void on_start() override;
  void update() override;
  void on_press() override;
  void on_release() override;

  void SarzerGoreDoPola();
  void SarzerDoKraja();
  void SarzerDole();
  void SarzerF();
  void CallMouseUp();
  void HapticsOn(int cifra);
  void clip_r();
  void clip_l();
  void PozReklamu();

 private:
  void end_of_press();
  void cancel_hint();
  scene::RoutineId pending_hint_{};
  scene::Routine set_flag_later(bool* flag, bool value);
  scene::Routine PodigniSarzer();
  scene::Routine InstShakeAnim();
  scene::Routine DestroyShake();
  scene::Routine MagOn();
  scene::Routine Shake();
  scene::Routine ShakeOk();
};

}  // namespace gb
