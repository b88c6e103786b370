// chamber3d.cpp: turning, spinning and closing the cylinder.
#include "weapons/revolver/chamber3d.h"

#include "scene/math.h"
#include "scene/object.h"
#include "scene/world.h"
#include "weapons/revolver/backtriger.h"
#include "weapons/revolver/cylinder_angle.h"
#include "weapons/revolver/guncontrol.h"
#include "weapons/revolver/lockSC.h"
#include "weapons/revolver/revolver_parts.h"
#include "weapons/revolver/trigerscript.h"

namespace gb {

namespace {
// A slow spin: a step every kSlowStep seconds up to step kSlowLast; a fast
// one (while a pull is in progress) every kFastStep seconds up to kFastLast.
// Each starts from a random step 1 .. 5.
constexpr float kSlowStep = 0.061f, kFastStep = 0.04f;
constexpr int kSlowLast = 23, kFastLast = 35;
}  // namespace

void chamber3d::on_start() {
  prstDole = spinTap = false;
  rotateFloat = kEasing;
}

void chamber3d::update() {
  rotateBure = static_cast<float>(guncontrol::metakid - revolver::kStep);
  if (trigerscript::RecoilOn) return;
  // The cylinder's own axis: in the face views of this game, the depth axis.
  scene::GameObject& o = object();
  o.set_local_rotation(scene::Quat::slerp(o.local_rotation(), scene::Quat::euler(0, 0, rotateBure), rotateFloat));
}

void chamber3d::on_press() {
  prstDole = true;
  scene::World& w = world();
  if (!lockSC::locktrig) {
    spinTap = !spinTap;
    stop_routine(spin_);
    spin_ = start_routine(dragbarell());
    return;
  }
  if (lockSC::cylinder_busy(w)) return;
  revolver::play_on(w, kSwingName, "chamberBack");
  if (BurenceZat) BurenceZat->play();
  lockSC::locktrig = false;
  guncontrol::metakid += revolver::kStep;
  if (lockSC::rotate) {
    lockSC::rotate = false;
    revolver::play_on(w, kLatchName, "lockrotatestop");
  }
}

void chamber3d::on_release() { prstDole = false; }

scene::Routine chamber3d::dragbarell() {
  rotateFloat = kEasing;
  const bool fast = backtriger::backtrig1;
  const int last = fast ? kFastLast : kSlowLast;
  for (int b = world().random().range(1, 6); b <= last; ++b) {
    if (!spinTap) co_return;
    guncontrol::metakid = revolver::back_one(guncontrol::metakid, guncontrol::bulletnumber);
    if (fast) {
      if (Spin2) Spin2->play();
    } else if (Spin1 && !Spin1->is_playing()) {
      Spin1->play();
    }
    co_await scene::wait_seconds(fast ? kFastStep : kSlowStep);
  }
  spinTap = false;
}

}  // namespace gb
