// testEff.cpp: the shot-sound relay.
#include "stage/testEff.h"

#include "scene/object.h"
#include "scene/world.h"

namespace gb {

void testEff::on_start() {
  // Cleared first, so that when the object is not found Pucanj finds null and plays nothing.
  sound = nullptr;
  if (scene::GameObject* o = world().find(kSoundName)) sound = o->get<scene::AudioSource>();
}

void testEff::Pucanj() {
  if (sound) sound->play();
}

}  // namespace gb
