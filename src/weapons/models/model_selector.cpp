// model_selector.cpp: a per-model lever stepping through its positions.
#include "weapons/models/model_selector.h"

#include "scene/world.h"
#include "weapons/generic/generic_parts.h"

namespace gb {

// Steps a lever round a ring of positions held as one shared flag each. Start sets the first flag
// alone; step reads the position from the flags, moves the set flag on by one, then plays the clip
// and click.
void model_selector::reset(const SelectorRow& row) {
  for (int i = 0; i < row.positions; ++i) *row.flags[i] = i == 0;
}

void model_selector::on_start() {
  reset(row_);
  scene::GameObject* lever = world().find(row_.lever_object);
  anim_ = lever ? lever->get<scene::AnimationPlayer>() : nullptr;
  aud_ = lever ? lever->get<scene::AudioSource>() : nullptr;
}

int model_selector::position() const {
  // The lowest set flag wins if several are set.
  for (int i = 0; i < row_.positions; ++i)
    if (*row_.flags[i]) return i;
  return 0;
}

void model_selector::on_press() {
  if (row_.on_press) step();
}

void model_selector::on_release() {
  if (!row_.on_press) step();
}

void model_selector::step() {
  const int from = position();
  // Wraps at the end: with 4 positions, 3 goes to 0 and plays steps[3].
  const int to = (from + 1) % row_.positions;
  *row_.flags[from] = false;
  *row_.flags[to] = true;
  scene::AudioSource* a = aud_.get();
  if (a && row_.pitch > 0) a->set_pitch(row_.pitch);
  // Position 0 is safe, so only the step into it runs the clip backwards.
  if (row_.fade_clip && to != 0)
    generic::play_back(anim_.get(), row_.fade_clip, 1);
  else if (row_.fade_clip)
    generic::play_forward(anim_.get(), row_.fade_clip, -1);
  else
    generic::play(anim_.get(), row_.steps[from]);
  generic::one_shot(a, cock);
  // Called last, so an override sees the new flags.
  moved(to);
}

}  // namespace gb
