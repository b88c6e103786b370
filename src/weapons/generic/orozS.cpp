// orozS.cpp: cocking and lowering the hammer.
#include "weapons/generic/orozS.h"

#include "scene/world.h"
#include "weapons/generic/clip_scriptN.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/generic/mguntrigger.h"

namespace gb {

// Plays the hammer's moves and keeps cocked in step when it is worked by hand. A press goes
// through LockState, which picks the direction from cocked, plays the move, messages the magazine
// object and, with triger_hammer, the trigger, then flips the flag. The move methods leave cocked
// alone, so code that sends them as messages has to set it itself, as swipeHoriz::DoneFalse does.
void orozS::on_start() {
  scene::World& w = world();
  if (triger_hammer) {
    okidacGO = w.find(mguntrigger::kObjectName);
    okidacAN = okidacGO ? okidacGO->get<scene::AnimationPlayer>() : nullptr;
  }
  Sarzer = w.find(clip_scriptN::kObjectName);
  orozA = generic::part<scene::Animator>(w, kObjectName);
  orozSnd = generic::part<scene::AudioSource>(w, kObjectName);
  cocked = false;
}

void orozS::on_press() { LockState(); }

void orozS::LockState() {
  scene::World& w = world();
  if (mguntrigger::zadnjiMetak) {
    generic::one_shot(orozSnd.get(), cock);
    return;
  }
  scene::GameObject* clip = w.find(clip_scriptN::kObjectName);
  if (cocked) {
    orozFwdSlow();
    if (clip) w.send_message(clip, "HapticsOn", 26);
    if (triger_hammer) w.send_message(mguntrigger::kObjectName, "triggerOdPola");
  } else {
    orozBack();
    if (clip) w.send_message(clip, "HapticsOn", 20);
    if (triger_hammer) w.send_message(mguntrigger::kObjectName, "triggerDoPola");
  }
  // Flipped last, because the branch above chooses the direction by the old value.
  cocked = !cocked;
}

void orozS::orozBack() {
  generic::play_state(orozA.get(), "orozBack");
  generic::one_shot(orozSnd.get(), cock);
}

void orozS::orozBackSlow() { generic::play_state(orozA.get(), "orozBackSlow"); }

void orozS::orozFwdSlow() {
  generic::play_state(orozA.get(), "orozFwdSlow");
  generic::one_shot(orozSnd.get(), cock);
}

}  // namespace gb
