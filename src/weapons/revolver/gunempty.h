// gunempty.h: the revolver's ejector rod. Pushing it (or action button 2)
// empties the swung-out cylinder: fired cases and unfired rounds drop out
// with their sounds, the rod and the ejector star play their animations, and
// the stored settings are written. With the cylinder closed, or while the
// ejector or a loading runs, a push only gives the refusal sound.
#pragma once

#include "scene/animator.h"
#include "scene/audio_source.h"
#include "scene/particle_emitter.h"
#include "scene/ref.h"
#include "scene/routine.h"
#include "scene/script_class.h"

namespace gb {

class gunempty : public scene::Script {
 public:
  static constexpr const char* kName = "gunempty";
  static void describe(scene::ScriptClass<gunempty>& c) {
    c.field("gunobj", &gunempty::gunobj)
        .field("emptyobj", &gunempty::emptyobj)
        .field("EjectingRodClip", &gunempty::EjectingRodClip)
        .field("Puni", &gunempty::Puni)
        .field("Prazni", &gunempty::Prazni)
        .field("NijeSpusten", &gunempty::NijeSpusten)
        .field("CaseDrop", &gunempty::CaseDrop)
        .field("RoundDrop", &gunempty::RoundDrop)
        .message("ReloadBack", &gunempty::ReloadBack)
        .message("ReloadFwd", &gunempty::ReloadFwd)
        .statics([] { brojac = brojac2 = 0; });
  }

  // Fired cases and unfired rounds being ejected.
  static inline int brojac = 0, brojac2 = 0;

  scene::Ref gunobj, emptyobj;
  scene::AudioClipPtr EjectingRodClip, Puni;
  scene::CRef<scene::AudioSource> Prazni, NijeSpusten;
  // The cases and rounds seen falling out of the cylinder (one particle each).
  scene::CRef<scene::ParticleEmitter> CaseDrop, RoundDrop;

  bool animRun = false;  // the ejector runs
  scene::CRef<scene::Animator> anime, anime2;

  void on_start() override;
  void on_press() override;
  void ReloadBack();
  void ReloadFwd() {}

 private:
  scene::Routine gunwait();
  scene::Routine shellwait();
  scene::Routine bulletwait();
  void rod_sound();
};

}  // namespace gb
