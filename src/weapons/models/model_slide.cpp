// model_slide.cpp: racking, holding open and closing a per-model pistol's
// slide, the ejected round, and the slide moves the trigger asks for.
#include "weapons/models/model_slide.h"

#include "scene/world.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/models/model_rounds.h"

namespace gb {

// Turns presses and releases on a pistol's slide into clips, sounds and two flags reached through
// row_: reloaded (slide back) and OnceReloaded (round chambered). on_press chooses its action from
// those flags, the magazine flag and the round count; on_release closes the slide and leaves the
// chambered flag alone. WaitCaure and Bullets finish an ejection after their delays. The rel_part
// methods move the slide without touching either flag, so code that calls or messages them has to
// keep reloaded in step itself.
void model_slide::on_enable() {
  anim_ = object().get<scene::AnimationPlayer>();
  aud_ = object().get<scene::AudioSource>();
  MetakEff = generic::part<scene::ParticleEmitter>(world(), model_rounds::kRoundsName);
  DummyBullet = world().find(model_rounds::kDummyRoundName);
  generic::show_sprite(DummyBullet, false);
}

void model_slide::on_start() { *row_.reloaded = *row_.OnceReloaded = false; }

void model_slide::cock_hammer() {
  // A hammer already cocked is left alone, so the second call in one rack does nothing.
  // row_.hammer is read unchecked and must not be null.
  if (*row_.hammer) return;
  if (row_.hammer_clip)
    generic::play(generic::part<scene::AnimationPlayer>(world(), row_.hammer_object), row_.hammer_clip);
  else
    world().send_message(row_.hammer_object, "b_trig_back");
  *row_.hammer = true;
}

void model_slide::on_press() {
  bool& back = *row_.reloaded;
  bool& chambered = *row_.OnceReloaded;
  if (!back) generic::tilt(row_.press_rotate, row_.press_float);
  if (chambered && *row_.count > 0) {
    // The chambered round is ejected.
    rel_part_back();
    generic::show_sprite(DummyBullet, true);
    sound(Gun_Reload_Back);
    back = true;
    start_routine(WaitCaure());
    world().send_message(row_.counter_object, row_.decrement);
    start_routine(Bullets());
    cock_hammer();
  }
  // An ejection above has already set back, so one press never does both: closed, chambered and
  // count 5 ejects, skips this block and leaves chambered true for the next round.
  if (!back) {
    rel_part_back();
    cock_hammer();
    sound(Gun_Reload_Back);
    back = true;
    if (!chambered && *row_.magazine) {
      chambered = true;
      rel_part_back();
      sound(Gun_Reload_Back);
      cock_hammer();
    }
  }
  // With back true, chambered false and count 8, both blocks above are skipped and the slide
  // closes here. Clearing back also keeps on_release from closing it a second time.
  if (!chambered && *row_.count > 0 && back) {
    // Released from hold-open onto a fresh magazine.
    rel_part_fwd();
    sound(Gun_Reload_Fwd);
    back = false;
    chambered = true;
    if (row_.slide_stop_object)
      generic::play(generic::part<scene::AnimationPlayer>(world(), row_.slide_stop_object), row_.slide_stop_clip);
  }
}

void model_slide::on_release() {
  generic::show_sprite(DummyBullet, false);
  generic::tilt(0, row_.release_float);
  if (*row_.reloaded) {
    rel_part_fwd();
    sound(Gun_Reload_Fwd);
    *row_.reloaded = false;
  }
}

void model_slide::rel_part_back() { generic::play_back(anim_.get(), row_.slide_clip, row_.speed); }
void model_slide::rel_part_fwd() { generic::play_forward(anim_.get(), row_.slide_clip, -row_.speed); }
void model_slide::rel_part_backX4() { generic::play_back(anim_.get(), row_.slide_clip, row_.fast_speed); }
void model_slide::zvuk_repetira() { sound(Gun_Reload_Fwd); }
void model_slide::MetakAnim() { generic::emit(MetakEff.get(), 1); }
void model_slide::sound(const scene::AudioClipPtr& c) { generic::one_shot(aud_.get(), c); }

scene::Routine model_slide::WaitCaure() {
  co_await scene::wait_seconds(row_.eject_delay);
  MetakAnim();
  generic::show_sprite(DummyBullet, false);
}

scene::Routine model_slide::Bullets() {
  co_await scene::wait_seconds(row_.fall_delay);
  sound(Bullets_falls);
}

}  // namespace gb
