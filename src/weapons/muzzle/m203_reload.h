// m203_reload.h: the barrel of the underbarrel grenade launcher, on the
// launcher's barrel part "rel_part" (a release on it, or action button 2).
// It slides open and shut; opened after a shot it ejects the fired case (the
// spent grenade copy plays "shell_out", after which the scene removes it)
// and asks for an advertisement after every fourth shot. It ignores the
// player while the case comes out or a grenade goes in.
#pragma once

#include "scene/animation.h"
#include "scene/audio_source.h"
#include "scene/ref.h"
#include "scene/routine.h"
#include "scene/script_class.h"

namespace gb {

class m203_reload : public scene::Script {
 public:
  static constexpr const char* kName = "m203_reload";
  static void describe(scene::ScriptClass<m203_reload>& c) {
    c.field("Gun_Reload_Back", &m203_reload::Gun_Reload_Back)
        .field("Grenade_Fall", &m203_reload::Grenade_Fall)
        .statics([] {
          m203_reloaded = false;
          anim_run = false;
        });
  }

  static constexpr const char* kObjectName = "rel_part";
  static constexpr const char* kClip = "rel_part_back";
  static constexpr int kShotsPerAdvertisement = 4;

  // The barrel is open.
  static inline bool m203_reloaded = false;
  // The fired case is being ejected.
  static inline bool anim_run = false;

  // ---- template ----
  scene::AudioClipPtr Gun_Reload_Back, Grenade_Fall;

  // ---- run time ----
  scene::CRef<scene::AnimationPlayer> anim;
  scene::CRef<scene::AudioSource> sr2;
  scene::CRef<scene::AnimationPlayer> bz_an2;

  void on_start() override;
  void on_release() override;

 private:
  scene::Routine Shake();
  scene::Routine Shell_Out();
  scene::Routine Shell_Fall();
};

}  // namespace gb
