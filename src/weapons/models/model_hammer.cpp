// model_hammer.cpp: a per-model pistol's hammer cocked or lowered by hand.
#include "weapons/models/model_hammer.h"

#include "weapons/generic/generic_parts.h"

namespace gb {

// Toggles a pistol's hammer by hand, choosing the clip from the shared flag and then flipping it.
// The two message handlers only animate, so their callers must keep the flag in step.
void model_hammer::on_start() {
  *row_.cocked = false;
  anim_ = object().get<scene::AnimationPlayer>();
  aud_ = object().get<scene::AudioSource>();
}

void model_hammer::on_press() {
  if (*row_.slide_back) return;
  bool& cocked = *row_.cocked;
  if (cocked) {
    if (row_.cock_clip) generic::play(anim_.get(), row_.lower_clip);
    else b_trig_fwd();
  } else {
    if (row_.cock_clip) generic::play(anim_.get(), row_.cock_clip);
    else b_trig_back();
  }
  // A reference into the row, so this writes the member's shared flag.
  cocked = !cocked;
  generic::one_shot(aud_.get(), GUN_COCK);
}

void model_hammer::b_trig_back() { generic::play_back(anim_.get(), row_.clip, 1); }
void model_hammer::b_trig_fwd() { generic::play_forward(anim_.get(), row_.clip, -1); }

}  // namespace gb
