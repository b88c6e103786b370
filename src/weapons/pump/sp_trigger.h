// sp_trigger.h: the pump shotgun's trigger, on "sp_010_trigger". A held press
// tries a shot every fireRate; a shot needs the pump forward and a live shell
// chambered, so each shot wants a back and a forward stroke before the next.
// The safety does not block it. The trigger also keeps a loose shell lying
// beside the weapon, placed again half a second after the last one was loaded.
#pragma once

#include <vector>

#include "scene/animation.h"
#include "scene/audio_source.h"
#include "scene/ref.h"
#include "scene/routine.h"
#include "scene/script_class.h"

namespace gb {

class sp_trigger : public scene::Script {
 public:
  static constexpr const char* kName = "sp_trigger";
  static void describe(scene::ScriptClass<sp_trigger>& c) {
    c.field("sp_010_bullet", &sp_trigger::sp_010_bullet)
        .field("GunShot", &sp_trigger::GunShot)
        .field("GunShotVariants", &sp_trigger::GunShotVariants)
        .field("Locked", &sp_trigger::Locked)
        .field("fireRate", &sp_trigger::fireRate)
        .statics([] {
          sp_clicked = pressed = false;
          P = 0;
        });
  }

  static constexpr float kPitch = 1.2f;

  static inline bool sp_clicked = false;  // the chambered shell is spent
  static inline int P = 0;                // shots; the pump's advertisement pacing resets it
  static inline bool pressed = false;     // from the first tick of a pull to its release

  scene::TemplatePtr sp_010_bullet;
  scene::AudioClipPtr GunShot, Locked;
  // Further takes of the shot: each shot plays one of GunShot and these,
  // never the one before.
  std::vector<scene::AudioClipPtr> GunShotVariants;
  float fireRate = 0.15f;

  double nextFire = 0;
  int lastTake = -1;
  scene::CRef<scene::AnimationPlayer> anim, recoil_player;
  scene::CRef<scene::AudioSource> aud;

  void on_enable() override;
  void on_start() override;
  void update() override;
  void on_hover() override;
  void on_release() override;

 private:
  bool shot();
  void shot_sound();
  void dispense();
  scene::Routine check_later();
  scene::Routine recoil();
};

}  // namespace gb
