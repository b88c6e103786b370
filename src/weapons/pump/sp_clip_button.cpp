// sp_clip_button.cpp: raising and lowering the loading gate.
#include "weapons/pump/sp_clip_button.h"

#include "weapons/generic/generic_parts.h"
#include "weapons/pump/sp_bullet.h"

namespace gb {

// Flips sp_clip and plays the matching clip and sound. Lowering always works, while raising is
// ignored during a shell's flight; the pump's back stroke reads the flag to set sp_reloaded.
void sp_clip_button::on_release() {
  auto* anim = object().get<scene::AnimationPlayer>();
  auto* aud = object().get<scene::AudioSource>();
  if (sp_clip) {
    sp_clip = false;
    generic::play(anim, "sp_clip_down");
    generic::one_shot(aud, clip_out);
  } else if (!sp_bullet::wn_shell_anim_run) {
    sp_clip = true;
    generic::play(anim, "sp_clip_up");
    generic::one_shot(aud, clip_in);
  }
}

}  // namespace gb
