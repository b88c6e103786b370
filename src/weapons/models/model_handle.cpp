// model_handle.cpp: pulling and letting go of a per-model rifle's handle,
// the ejected round, and the slide moves the trigger asks for.
#include "weapons/models/model_handle.h"

#include "scene/world.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/models/model_copy.h"
#include "weapons/models/model_rounds.h"

namespace gb {

// Works a rifle's cocking handle as a small state machine on two shared flags, reloaded and
// OnceReloaded. A press moves the parts back and, with a round chambered, starts the ejection
// routines and tells the counter; a release moves them forward and leaves the round chambered. The
// slide messages play the same clips without touching either flag.
void model_handle::on_enable() {
  scene::World& w = world();
  scene::GameObject* h = w.find(row_.handle_object);
  anim_ = h ? h->get<scene::AnimationPlayer>() : nullptr;
  aud_ = h ? h->get<scene::AudioSource>() : nullptr;
  panel_ = row_.panel_object ? generic::part<scene::AnimationPlayer>(w, row_.panel_object) : nullptr;
  MetakEff = generic::part<scene::ParticleEmitter>(w, model_rounds::kRoundsName);
  DummyBullet = w.find(model_rounds::kDummyRoundName);
  generic::show_sprite(DummyBullet, false);
}

void model_handle::on_start() { *row_.reloaded = *row_.OnceReloaded = false; }

void model_handle::on_press() {
  if (row_.press_float > 0) generic::tilt(row_.press_rotate, row_.press_float);
  if (row_.press_pitch > 0)
    if (scene::AudioSource* a = aud_.get()) a->set_pitch(row_.press_pitch);
  // Such rows move the handle here whatever the flags, which is why the branches below skip back()
  // for them.
  if (row_.moves_always) back();
  bool& reloaded = *row_.reloaded;
  bool& cocked = *row_.OnceReloaded;
  // OnceReloaded stays true through an ejection; reloaded is what keeps a second press before the
  // release from ejecting again.
  if (!reloaded && cocked) {
    // The chambered round is ejected.
    reloaded = true;
    generic::show_sprite(DummyBullet, true);
    start_routine(WaitCaure());
    if (!row_.moves_always) back();
    sound(Gun_Reload_Back);
    start_routine(Bullets_Fall());
    world().send_message(row_.counter_object, row_.decrement);
  }
  // Not reached in the same press as an ejection, because the branch above has already set
  // reloaded.
  if (!reloaded && !cocked) {
    if (!row_.moves_always) back();
    sound(Gun_Reload_Back);
    reloaded = true;
    // Otherwise the chamber stays empty while the handle is held, and on_release sets the flag.
    if (!row_.cocks_on_release) cocked = true;
  }
}

void model_handle::on_release() {
  if (row_.release_float > 0) generic::tilt(0, row_.release_float);
  // A release before eject_delay hides the round early, but WaitCaure is not stopped and still
  // ejects it.
  generic::show_sprite(DummyBullet, false);
  if (row_.moves_always) forward();
  bool& reloaded = *row_.reloaded;
  bool& cocked = *row_.OnceReloaded;
  if (reloaded) {
    if (!row_.moves_always) forward();
    sound(Gun_Reload_Fwd);
    reloaded = false;
    cocked = true;
  }
  if (cocked) {
    if (!row_.moves_always) forward();
    sound(Gun_Reload_Fwd);
  }
}

// The handle and the bolt panel back, or forward, at their normal speeds.
void model_handle::back() {
  if (row_.handle_fwd_clip)
    generic::play(anim_.get(), row_.handle_clip);
  else
    generic::play_back(anim_.get(), row_.handle_clip, row_.handle_speed);
  if (row_.panel_object) generic::play_back(panel_.get(), row_.panel_clip, row_.panel_speed);
}

void model_handle::forward() {
  if (row_.handle_fwd_clip)
    generic::play(anim_.get(), row_.handle_fwd_clip);
  else
    generic::play_forward(anim_.get(), row_.handle_clip, -row_.handle_speed);
  if (row_.panel_object) generic::play_forward(panel_.get(), row_.panel_clip, -row_.panel_speed);
}

void model_handle::sound(const scene::AudioClipPtr& c) { generic::one_shot(aud_.get(), c); }

// Unlike back() and forward(), each of these four messages moves a single part, so the sender has
// to ask for handle and panel separately.
void model_handle::rel_part_back() { generic::play_back(anim_.get(), row_.handle_clip, row_.handle_speed); }
void model_handle::rel_part_fwd() { generic::play_forward(anim_.get(), row_.handle_clip, -row_.handle_speed); }
void model_handle::rel_panel_back() { generic::play_back(panel_.get(), row_.panel_clip, row_.panel_speed); }
void model_handle::rel_panel_fwd() { generic::play_forward(panel_.get(), row_.panel_clip, -row_.panel_speed); }

void model_handle::fast_back() {
  if (row_.fast_moves_panel)
    generic::play_back(panel_.get(), row_.panel_clip, row_.fast_speed);
  else
    generic::play_back(anim_.get(), row_.handle_clip, row_.fast_speed);
}

void model_handle::MetakAnim() { generic::emit(MetakEff.get(), 1); }

scene::Routine model_handle::WaitCaure() {
  co_await scene::wait_seconds(row_.eject_delay);
  if (row_.round_copy) {
    copy_under(world(), row_.round_copy, row_.round_anchor);
    co_await scene::wait_seconds(0.01f);
    // Leaves before the sprite is hidden, so with a copied round the one in the port stays visible
    // until on_release.
    co_return;
  }
  MetakAnim();
  generic::show_sprite(DummyBullet, false);
}

scene::Routine model_handle::Bullets_Fall() {
  // Counted from the press, not from the ejection: with fall_delay 0.8 and eject_delay 0.2, the
  // landing is heard 0.6 s after the round leaves.
  co_await scene::wait_seconds(row_.fall_delay);
  sound(Bull_Fall);
}

}  // namespace gb
