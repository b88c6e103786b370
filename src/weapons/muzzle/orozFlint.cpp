// orozFlint.cpp: half and full cock.
#include "weapons/muzzle/orozFlint.h"

#include "weapons/generic/generic_parts.h"
#include "weapons/muzzle/muzzle_parts.h"

namespace gb {

void orozFlint::on_start() {
  anim = object().get<scene::Animator>();
  aud = object().get<scene::AudioSource>();
  cocked = false;
  // The half-cock flag outlives the weapon; the picture follows it.
  if (halfCocked) generic::play_state(anim.get(), "orozHalfCock");
}

void orozFlint::LockState() {
  if (cocked) {
    muzzle::play_at(aud.get(), cockOFF, 1);
    return;
  }
  if (halfCocked) {
    generic::play_state(anim.get(), "orozFullCock");
    cocked = true;
    halfCocked = false;
  } else {
    generic::play_state(anim.get(), "orozHalfCock");
    halfCocked = true;
  }
  muzzle::play_at(aud.get(), cock, 1);
}

}  // namespace gb
