// sp_bullet.h: the loose shell beside the pump shotgun. Tapped, it flies into
// the tube (its clip "sp_bullet_anim", which ends by calling UnistiME) and
// the count gains a shell; refused while the tube is full or another shell
// is still flying.
#pragma once

#include "scene/audio_source.h"
#include "scene/routine.h"
#include "scene/script_class.h"

namespace gb {

class sp_bullet : public scene::Script {
 public:
  static constexpr const char* kName = "sp_bullet";
  static void describe(scene::ScriptClass<sp_bullet>& c) {
    c.field("Shells_In", &sp_bullet::Shells_In)
        .message("UnistiME", &sp_bullet::UnistiME)
        .statics([] { wn_shell_anim_run = false; });
  }

  static inline bool wn_shell_anim_run = false;  // a shell is flying into the tube

  scene::AudioClipPtr Shells_In;

  void on_start() override;
  void on_release() override;
  // The end of the loading clip: the shell is gone.
  void UnistiME();

 private:
  scene::Routine Shake();
  static scene::Routine Shell_Load(scene::World& w, scene::GameObject* copy, scene::AudioClipPtr clip);
};

}  // namespace gb
