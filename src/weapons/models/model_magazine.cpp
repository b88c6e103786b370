// model_magazine.cpp: dropping and seating a per-model magazine, its catch,
// the tilt and jolt of the weapon, and the advertisement pacing.
#include "weapons/models/model_magazine.h"

#include "scene/world.h"
#include "stage/main_init.h"
#include "weapons/generic/generic_parts.h"

namespace gb {

// Seats and drops a magazine, with the row's clip flag as the state. A press or a release,
// whichever the row picks, calls toggle, which goes to drop or insert; these animate, play the
// sound and set the round count by message to the counter object. The count itself is only read
// here, through a const pointer.
void model_magazine::on_start() {
  *row_.clip = false;
  scene::GameObject* m = world().find(row_.magazine_object);
  anim_ = m ? m->get<scene::AnimationPlayer>() : nullptr;
  aud_ = m ? m->get<scene::AudioSource>() : nullptr;
}

void model_magazine::on_press() {
  if (!row_.on_release) toggle();
}

void model_magazine::on_release() {
  if (row_.on_release) toggle();
  // Tested after toggle, so a release that has just seated the magazine leaves the catch alone.
  if (*row_.clip || !row_.catch_object) return;
  scene::AnimationPlayer* c = generic::part<scene::AnimationPlayer>(world(), row_.catch_object);
  if (row_.catch_speed > 0)
    generic::play_forward(c, row_.catch_drop, -row_.catch_speed);
  else
    generic::play(c, row_.catch_release);
}

void model_magazine::toggle() {
  if (*row_.clip)
    drop();
  else
    insert();
}

void model_magazine::drop() {
  *row_.clip = false;
  generic::play(anim_.get(), row_.out_clip);
  if (row_.clear_on_drop) *row_.clear_on_drop = false;
  if (row_.catch_object) {
    scene::AnimationPlayer* c = generic::part<scene::AnimationPlayer>(world(), row_.catch_object);
    if (row_.catch_speed > 0) {
      generic::play(c, row_.catch_drop);
      generic::play_back(c, row_.catch_drop, row_.catch_speed);
    } else {
      generic::play(c, row_.catch_drop);
    }
  }
  if (row_.drop_float != 0 || row_.drop_rotate != 0) generic::tilt(row_.drop_rotate, row_.drop_float);
  // Advertisement pacing: the first drop after enough shots.
  const int threshold = row_.ad_multiplier * *row_.max_bullets;
  // With a capacity of 30 and a multiplier of 4 the threshold is 120. Either count can reach it,
  // and both restart together. P[0] must be set; only P[1] may be null.
  if (*row_.P[0] >= threshold || (row_.P[1] && *row_.P[1] >= threshold)) {
    main_init::SarzerReklama();
    for (int* p : row_.P)
      if (p) *p = 0;
  }
  sound(clip_out);
  set_count(0);
  // A chambered round outlives the drop, so the count goes back from 0 to 1.
  if (row_.cocked && *row_.cocked) set_count(1);
}

void model_magazine::insert() {
  *row_.clip = true;
  if (row_.in_speed > 0)
    generic::play_back(anim_.get(), row_.in_clip, row_.in_speed);
  else
    generic::play(anim_.get(), row_.in_clip);
  if (row_.shake) start_routine(Shake());
  if (row_.in_pitch > 0) {
    // This path needs both a source and a clip; lacking either, the insertion is silent.
    if (scene::AudioSource* a = aud_.get(); a && clip_in) {
      a->clip = clip_in;
      a->set_pitch(row_.in_pitch);
      a->play();
    }
  } else {
    sound(clip_in);
  }
  // With a capacity of 30, an empty weapon gets 30 and one holding only a chambered round gets 31.
  // Other counts are left as they are.
  if (*row_.count == 0) set_count(row_.capacity);
  if (row_.cocked && *row_.count == 1) set_count(row_.capacity + 1);
}

void model_magazine::set_count(int n) { world().send_message(row_.counter_object, row_.set, n); }

void model_magazine::sound(const scene::AudioClipPtr& c) {
  generic::one_shot(aud_.get(), c);
  // A row that sets sounds_on_catch must also name its catch_object.
  if (row_.sounds_on_catch) generic::one_shot(generic::part<scene::AudioSource>(world(), row_.catch_object), c);
}

scene::Routine model_magazine::Shake() {
  co_await scene::wait_seconds(row_.shake_delay);
  generic::tilt(row_.shake_mid_rotate, row_.shake_mid_float);
  co_await scene::wait_seconds(0.13f);
  // Levels the weapon 0.13 s after the middle tilt.
  generic::tilt(0, row_.shake_final_float);
}

}  // namespace gb
