// Spinning.cpp: the cylinder's face view turning to the chamber angle.
#include "weapons/revolver/Spinning.h"

#include "scene/math.h"
#include "scene/object.h"
#include "weapons/revolver/chamber3d.h"
#include "weapons/revolver/cylinder_angle.h"
#include "weapons/revolver/guncontrol.h"

namespace gb {

// At metakid 180, rotateChamber is 120, which is two chambers: 120 degrees of the view at a
// ChamberAngle of 60, or 144 at 72.
void Spinning::update() {
  rotateChamber = guncontrol::metakid - revolver::kStep;
  // While stopped, the view keeps its rotation; once resumed, it eases to the current angle.
  if (!SpiningBool) return;
  scene::GameObject& o = object();
  const float angle = static_cast<float>(rotateChamber) / revolver::kStep * ChamberAngle;
  const scene::Quat target = scene::Quat::euler(0, 0, angle);
  o.set_local_rotation(scene::Quat::slerp(o.local_rotation(), target, chamber3d::rotateFloat));
}

void Spinning::on_press() { SpiningBool = !SpiningBool; }

}  // namespace gb
