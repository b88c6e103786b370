// charge.h: what is in the musket's barrel, read from the loading items'
// flags: powder, ball, rammed, cap, and whether the rifle stands upright.
#pragma once

#include "weapons/muzzle/DragBall.h"
#include "weapons/muzzle/DragBarut.h"
#include "weapons/muzzle/DragCap.h"
#include "weapons/muzzle/rifleRotate.h"
#include "weapons/muzzle/sipkaFlint.h"

namespace gb::muzzle {

struct Charge {
  bool P, B, R, C, upright;
  bool full() const { return P && B && R && C; }
};

inline Charge charge() {
  return {DragBarut::powdered, DragBall::zrnoIn, sipkaFlint::rodRammed, DragCap::capOn, rifleRotate::musketRot};
}

}  // namespace gb::muzzle
