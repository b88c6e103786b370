// SlideRelease.cpp: the modular 9 mm pistol's slide stop lever.
#include "weapons/models/SlideRelease.h"

#include "scene/audio_source.h"
#include "scene/world.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/models/p250_reload_script.h"

namespace gb {

// Sounds the lever if it is found, then, with the slide back and nothing chambered, sends the
// slide two messages and flips both flags of p250_reload_script, the state this lever shares with
// the slide.
void SlideRelease::on_press() {
  scene::World& w = world();
  scene::GameObject* lever = w.find(kLeverName);
  if (lever)
    if (scene::AudioSource* a = lever->get<scene::AudioSource>()) a->play();
  // With the slide forward or a round already chambered, the press ends after the click.
  if (!p250_reload_script::p250_reloaded || p250_reload_script::p250_OnceReloaded) return;
  generic::play(lever ? lever->get<scene::AnimationPlayer>() : nullptr, "Kocnica2AnimBack");
  w.send_message(kSlideName, "rel_part_fwd");
  w.send_message(kSlideName, "zvuk_repetira");
  p250_reload_script::p250_reloaded = false;
  p250_reload_script::p250_OnceReloaded = true;
}

}  // namespace gb
