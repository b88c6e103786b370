// sp_lock.cpp: the safety lever's two positions.
#include "weapons/pump/sp_lock.h"

#include "scene/animation.h"
#include "weapons/generic/generic_parts.h"

namespace gb {

// Keeps sp_locked and sp_fire opposite, starting at safe.
void sp_lock::on_start() {
  sp_locked = true;
  sp_fire = false;
}

void sp_lock::on_release() {
  // Takes the old sp_locked before it flips: from true and false, the pair becomes false and true.
  sp_fire = sp_locked;
  sp_locked = !sp_locked;
  generic::play(object().get<scene::AnimationPlayer>(), sp_fire ? "sp_unlocked" : "sp_locked");
  generic::one_shot(object().get<scene::AudioSource>(), Lock);
}

}  // namespace gb
