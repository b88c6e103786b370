// kundak.cpp: the sliding stock part, by message and by swipe.
#include "weapons/muzzle/kundak.h"

#include <cmath>

#include "scene/world.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/muzzle/muzzle_parts.h"

namespace gb {

namespace {
// Slides the part with one clip, played one way to go in and the other to go out, while buttOut
// holds the current side. A message toggles it directly; a swipe is measured from press to release
// and sorted by direction. Each move sets the pitch first, and the sound is played last.
constexpr const char* kClip = "buttAnimIn";
}

void kundak::on_start() {
  aud = object().get<scene::AudioSource>();
  anim = object().get<scene::AnimationPlayer>();
  buttOut = true;
}

void kundak::move_in() {
  generic::play_back(anim.get(), kClip, 1);
  if (aud) aud->set_pitch(muzzle::speed_pitch(world(), 0.96f));
  buttOut = false;
}

void kundak::move_out() {
  generic::play_forward(anim.get(), kClip, -1);
  if (aud) aud->set_pitch(muzzle::speed_pitch(world(), 1.1f));
  buttOut = true;
}

void kundak::toggle() {
  if (buttOut)
    move_in();
  else
    move_out();
}

void kundak::sound() {
  if (aud) aud->play();
}

void kundak::StaviKapislu() {
  toggle();
  sound();
}

void kundak::on_press() { firstPressPos = world().input().pointer_position(); }

void kundak::on_release() {
  secondPressPos = world().input().pointer_position();
  scene::Vec2 d{secondPressPos.x - firstPressPos.x, secondPressPos.y - firstPressPos.y};
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  // A tap without movement has length 0 and becomes (0, 0), which matches no direction and only
  // plays the sound.
  currentSwipe = len > 0 ? scene::Vec2{d.x / len, d.y / len} : scene::Vec2{0, 0};
  const float x = currentSwipe.x, y = currentSwipe.y;
  const float refused = muzzle::speed_pitch(world(), 1.8f);
  // Within about 30 degrees of level: a swipe of (30, 10) becomes roughly (0.95, 0.32) and counts
  // as rightward.
  if (x > 0 && y > -0.5f && y < 0.5f) {
    if (buttOut)
      move_in();
    else if (aud)
      aud->set_pitch(refused);
  }
  if (x < 0 && y > -0.5f && y < 0.5f) {
    if (!buttOut)
      move_out();
    else if (aud)
      aud->set_pitch(refused);
  }
  if (y < 0 && x > -0.87f && x < 0.87f) toggle();
  sound();
}

}  // namespace gb
