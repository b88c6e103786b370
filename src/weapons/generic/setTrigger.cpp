// setTrigger.cpp: setting the main trigger of the muzzle-loader.
#include "weapons/generic/setTrigger.h"

#include "scene/animator.h"
#include "scene/world.h"
#include "weapons/generic/generic_parts.h"

namespace gb {

// Sets the main trigger in two halves: the press starts the animation of both triggers, and the
// release returns the rear one and raises isSet. While isSet holds, a press only plays Off and a
// release only clears prstDole.
void setTrigger::on_start() {
  isSet = prstDole = false;
  aud = object().get<scene::AudioSource>();
}

void setTrigger::on_press() {
  prstDole = true;
  if (isSet) {
    generic::one_shot(aud.get(), Off);
    return;
  }
  generic::play_state(object().get<scene::Animator>(), "setTriggerBack");
  generic::play_state(generic::part<scene::Animator>(world(), "Okidac"), "setMainTrig");
  generic::one_shot(aud.get(), trigPress);
}

void setTrigger::on_release() {
  prstDole = false;
  if (isSet) return;
  generic::play_state(object().get<scene::Animator>(), "setTriggerFwd");
  generic::one_shot(aud.get(), trigRelease);
  isSet = true;
}

}  // namespace gb
