// demo_pistol.h: the demo weapon's trigger script. Held on the trigger it
// fires at its rate: shot sound, flash, smoke, a case, the recoil clip and the
// round counter; empty, it gives the dry click. Tapping the slide reloads.
// It exercises every kind of component the engine offers.
#pragma once

#include "scene/animation.h"
#include "scene/audio_source.h"
#include "scene/particle_emitter.h"
#include "scene/script_class.h"
#include "scene/ui.h"

namespace gb {

class demo_pistol : public scene::Script {
 public:
  static constexpr const char* kName = "demo_pistol";
  static void describe(scene::ScriptClass<demo_pistol>& c) {
    c.field("capacity", &demo_pistol::capacity)
        .field("fireRate", &demo_pistol::fireRate)
        .field("GunShot", &demo_pistol::GunShot)
        .field("Locked", &demo_pistol::Locked)
        .field("SlideSound", &demo_pistol::SlideSound)
        .field("flash", &demo_pistol::flash)
        .field("smoke", &demo_pistol::smoke)
        .field("cases", &demo_pistol::cases)
        .field("recoil", &demo_pistol::recoil)
        .field("counter", &demo_pistol::counter)
        .message("Reload", &demo_pistol::Reload)
        .statics([] { shots_total = 0; });
  }

  int capacity = 12;
  float fireRate = 0.15f;
  scene::AudioClipPtr GunShot, Locked, SlideSound;
  scene::CRef<scene::ParticleEmitter> flash, smoke, cases;
  scene::CRef<scene::AnimationPlayer> recoil;
  scene::CRef<scene::Text> counter;

  static inline int shots_total = 0;
  int rounds = 0;

  void on_start() override;
  void on_hover() override;
  void on_release() override;
  scene::Routine Reload();

 private:
  void show_count();
  float next_fire_ = 0;
  bool latched_ = false;
};

}  // namespace gb
