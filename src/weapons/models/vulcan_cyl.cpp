// vulcan_cyl.cpp: the barrel cluster's turn and its whirr per step.
#include "weapons/models/vulcan_cyl.h"

#include "scene/math.h"
#include "scene/world.h"

namespace gb {

void vulcan_cyl::describe(scene::ScriptClass<vulcan_cyl>& c) {
  c.field("minigun_working_low", &vulcan_cyl::minigun_working_low).statics([] {
    pozicija = 1;
    rotateFloat = 0.3f;
  });
}

void vulcan_cyl::on_start() {
  test1 = pozicija;
  scene::GameObject* o = world().find(kSoundName);
  aud_ = o ? o->get<scene::AudioSource>() : nullptr;
}

void vulcan_cyl::update() {
  if (pozicija != test1) {
    test1 = pozicija;
    if (scene::AudioSource* a = aud_.get(); a && minigun_working_low) {
      a->clip = minigun_working_low;
      a->play();
    }
  }
  scene::GameObject& o = object();
  const scene::Quat target = scene::Quat::axis_angle({1, 0, 0}, static_cast<float>(pozicija) * kStepDegrees);
  // About the cluster's own axis, so that it follows the weapon's recoil.
  o.set_local_rotation(scene::Quat::slerp(o.local_rotation(), target, rotateFloat));
}

}  // namespace gb
