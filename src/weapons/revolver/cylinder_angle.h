// cylinder_angle.h: the chamber angle of a revolver's cylinder. Chamber k
// (1 .. chambers) sits at 60 x k degrees; guncontrol::metakid holds the angle
// of the current chamber. The cylinder turns "back" one chamber for a
// double-action pull, a hand cocking and each step of a spin, and "forward"
// one chamber for each round loaded and when the cylinder is closed.
#pragma once

namespace gb::revolver {

inline constexpr int kStep = 60;  // degrees from one chamber to the next

// The angle of the last chamber of a cylinder of `chambers` chambers.
constexpr int last_angle(int chambers) { return kStep * chambers; }

// One chamber back: 60 goes round to the last chamber.
constexpr int back_one(int angle, int chambers) {
  return angle <= kStep ? last_angle(chambers) : angle - kStep;
}

// The chamber (1 .. 6) at `angle`, or 0 when the angle names no chamber.
constexpr int chamber_at(int angle) {
  return angle >= kStep && angle <= 6 * kStep && angle % kStep == 0 ? angle / kStep : 0;
}

}  // namespace gb::revolver
