// orozShotgun.cpp: the hammer's three positions.
#include "weapons/shotgun/orozShotgun.h"

#include "weapons/generic/generic_parts.h"
#include "weapons/shotgun/gizmoShotgun.h"

namespace gb {

void orozShotgun::on_start() {
  halfCocked = false;
  cocked = false;
  orozA = object().get<scene::Animator>();
  orozSnd = object().get<scene::AudioSource>();
}

void orozShotgun::on_press() { LockState(); }

void orozShotgun::move(const char* state, float volume) {
  generic::play_state(orozA.get(), state);
  // Set on every move because all three share one source: the 0.6 of a decock would otherwise stay
  // for the next cocking.
  if (orozSnd) orozSnd->set_volume(volume);
  generic::one_shot(orozSnd.get(), cock);
}

void orozShotgun::LockState() {
  if (gizmoShotgun::leverOpen) return;
  // The trigger clears only cocked when it drops the hammer. orozBack has already cleared
  // halfCocked by then, so the next press starts again at half cock.
  if (cocked)
    orozFwdSlow();
  else if (halfCocked)
    orozBack();
  else {
    move("orozHalfCock", 1);
    halfCocked = true;
  }
}

void orozShotgun::orozBack() {
  move("orozFullCock", 1);
  cocked = true;
  halfCocked = false;
}

void orozShotgun::orozFwdSlow() {
  move("orozDeCock", kDecockVolume);
  cocked = false;
  halfCocked = false;
}

}  // namespace gb
