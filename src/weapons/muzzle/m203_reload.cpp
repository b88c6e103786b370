// m203_reload.cpp: opening and closing the grenade launcher.
#include "weapons/muzzle/m203_reload.h"

#include "scene/world.h"
#include "stage/main_init.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/muzzle/granade_script.h"
#include "weapons/muzzle/trigger_script_m203.h"

namespace gb {

using generic::tilt;

// Each accepted release flips the barrel between open and shut. Opening after a shot also starts
// the ejection, which runs as two chained routines: Shell_Out plays the case's clip, then
// Shell_Fall sounds its landing. Closing only adds a short tilt of the weapon.
void m203_reload::on_start() {
  m203_reloaded = false;
  anim_run = false;
  anim = generic::part<scene::AnimationPlayer>(world(), kObjectName);
  sr2 = generic::part<scene::AudioSource>(world(), kObjectName);
}

void m203_reload::on_release() {
  if (anim_run || granade_script::anim_run) return;
  if (!m203_reloaded) {
    m203_reloaded = true;
    generic::play_back(anim.get(), kClip, 1);
    if (trigger_script_m203::fired) {
      bz_an2 = generic::part<scene::AnimationPlayer>(world(), granade_script::kCopyName);
      start_routine(Shell_Out());
      // Releases are ignored until Shell_Out clears this 0.25 s later.
      anim_run = true;
      if (trigger_script_m203::P >= kShotsPerAdvertisement) {
        main_init::SarzerReklama();
        trigger_script_m203::P = 0;
      }
      // Cleared so that opening again without a new shot ejects nothing.
      trigger_script_m203::fired = false;
    }
  } else {
    start_routine(Shake());
    generic::play_forward(anim.get(), kClip, -1);
    m203_reloaded = false;
  }
  generic::one_shot(sr2.get(), Gun_Reload_Back);
}

scene::Routine m203_reload::Shake() {
  co_await scene::wait_seconds(0.14f);
  tilt(1.25f, 0.09f);
  co_await scene::wait_seconds(0.13f);
  tilt(0, 0.2f);
}

scene::Routine m203_reload::Shell_Out() {
  co_await scene::wait_seconds(0.25f);
  generic::play(bz_an2.get(), "shell_out");
  start_routine(Shell_Fall());
  // The barrel answers again once the case's clip has started; the landing sound follows 0.6 s
  // later, about 0.85 s after opening.
  anim_run = false;
}

scene::Routine m203_reload::Shell_Fall() {
  co_await scene::wait_seconds(0.6f);
  generic::one_shot(sr2.get(), Grenade_Fall);
}

}  // namespace gb
