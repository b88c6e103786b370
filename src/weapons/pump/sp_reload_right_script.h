// sp_reload_right_script.h: the pump, on "sp_010_reload_part_right". Each
// press is one stroke: back opens the action and throws out what is in the
// chamber (a spent hull, or a live shell that leaves the count), forward
// chambers the next shell. Every 30 shots a stroke asks for an advertisement.
// Each new shotgun starts with the pump forward and nothing chambered.
#pragma once

#include "scene/animation.h"
#include "scene/audio_source.h"
#include "scene/particle_emitter.h"
#include "scene/ref.h"
#include "scene/routine.h"
#include "scene/script_class.h"

namespace gb {

class sp_reload_right_script : public scene::Script {
 public:
  static constexpr const char* kName = "sp_reload_right_script";
  static void describe(scene::ScriptClass<sp_reload_right_script>& c) {
    c.field("Gun_Reload_Back", &sp_reload_right_script::Gun_Reload_Back)
        .field("Gun_Reload_Fwd", &sp_reload_right_script::Gun_Reload_Fwd)
        .field("Shells_falls", &sp_reload_right_script::Shells_falls)
        .field("Bullets_Falls", &sp_reload_right_script::Bullets_Falls)
        .statics([] { reload_part_back_sp = sp_OnceReloaded = sp_reloaded = false; });
  }

  static constexpr int kAdvertEvery = 30;

  static inline bool reload_part_back_sp = false;  // the pump is back (action open)
  static inline bool sp_OnceReloaded = false;      // a shell is chambered
  static inline bool sp_reloaded = false;          // opened with the loading gate up

  scene::AudioClipPtr Gun_Reload_Back, Gun_Reload_Fwd, Shells_falls, Bullets_Falls;

  scene::CRef<scene::ParticleEmitter> Meci, Caure;
  scene::Ref Metak11, Caura11;
  scene::CRef<scene::AnimationPlayer> anim, left;
  scene::CRef<scene::AudioSource> aud;

  void on_enable() override;
  void on_start() override;
  void on_press() override;

 private:
  void back_stroke();
  void forward_stroke();
  void back_clips();
  scene::Routine eject(bool live);
};

}  // namespace gb
