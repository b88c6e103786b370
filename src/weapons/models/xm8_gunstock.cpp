// xm8_gunstock.cpp: the modular rifle's folding stock.
#include "weapons/models/xm8_gunstock.h"

#include "weapons/generic/generic_parts.h"

namespace gb {

// Flips the flag before choosing the clip, so the first release after on_start swings the stock
// out at speed 2.
void xm8_gunstock::on_release() {
  gunstock = !gunstock;
  scene::AnimationPlayer* a = object().get<scene::AnimationPlayer>();
  if (gunstock)
    generic::play_back(a, kClip, 2);
  else
    generic::play_forward(a, kClip, -2);
  generic::one_shot(object().get<scene::AudioSource>(), cock);
}

}  // namespace gb
