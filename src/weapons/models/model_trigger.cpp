// model_trigger.cpp: ticks, the first-press feedback, the shot, the case
// ejection, the recoil and the slide cycle of the per-model triggers.
#include "weapons/models/model_trigger.h"

#include <algorithm>
#include <exception>

#include "scene/log.h"
#include "scene/world.h"
#include "stage/main_init.h"
#include "stage/stage_settings.h"
#include "shell/_initScript_globalVar.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/shot_take.h"

namespace gb {

// Turns a held pointer into timed shots. on_hover takes ticks and row_ decides which of them call
// Pucaj, which tests the companion parts' flags, does the immediate part of a shot and starts
// Shells, WaitShells and WaitAnim for the delayed part. The pressed flag, the single-shot latch
// and the click flag build up during a press and are cleared by on_release, so a latched weapon
// needs a release before it fires again. Other parts of the weapon are reached through pointers in
// row_ and through messages or clips addressed by object name.
void model_trigger::on_enable() {
  scene::World& w = world();
  bta_ = generic::part<scene::AnimationPlayer>(w, kMasterParent);
  CauraEff = generic::part<scene::ParticleEmitter>(w, kCasesName);
  MuzzleSmoke = generic::part<scene::ParticleEmitter>(w, kMuzzleSmokeName);
  PortSmoke = generic::part<scene::ParticleEmitter>(w, kPortSmokeName);
  DummyShell = w.find(kDummyShellName);
  generic::show_sprite(DummyShell, false);
  anim_ = object().get<scene::AnimationPlayer>();
  aud_ = object().get<scene::AudioSource>();
}

void model_trigger::on_start() {
  *row_.P = 0;
  pressed() = false;
  if (row_.click) *row_.click = false;
  opalio_single_ne_pucaj_vise = opalio_cekaj = false;
}

void model_trigger::on_hover() {
  scene::World& w = world();
  if (!w.input().pointer_held()) return;
  if (!(w.time().time > nextFire)) return;
  // The next tick is timed from this frame, not from the old nextFire, so a slow frame is not made
  // up with extra shots. With fireRate 0.1, a tick at 2.00 holds off the next until the time
  // exceeds 2.10. A release does not reset this, so quick presses keep to the same rate.
  nextFire = w.time().time + fireRate;
  // Read before pressed() is set below, since Fire::after_first and the after_attempt feedback
  // still need to know that this tick opened the press.
  const bool first = !pressed();
  TriggerRow::Feedback feedback = row_.feedback;
  if (feedback == TriggerRow::Feedback::by_position)
    feedback = single_position() ? TriggerRow::Feedback::after_attempt : TriggerRow::Feedback::always;
  if (first) {
    pressed() = true;
    trigger_back();
    if (feedback == TriggerRow::Feedback::always) generic::one_shot(aud_.get(), Locked);
    if (feedback == TriggerRow::Feedback::per_condition) first_press(false);
  }
  switch (row_.fire) {
    case TriggerRow::Fire::selector: {
      if (on_safe()) break;
      if (!single_position()) {
        Pucaj();
      } else if (!opalio_single_ne_pucaj_vise) {
        // Latched before the attempt, so an attempt the gate refuses also uses up the press.
        opalio_single_ne_pucaj_vise = true;
        Pucaj();
      }
      break;
    }
    case TriggerRow::Fire::every_tick: Pucaj(); break;
    case TriggerRow::Fire::after_first:
      if (!first) Pucaj();
      break;
    case TriggerRow::Fire::member: fire_tick(); break;
  }
  if (first && feedback == TriggerRow::Feedback::after_attempt) first_press(true);
}

bool model_trigger::single_position() const {
  return (row_.single[0] && *row_.single[0]) || (row_.single[1] && *row_.single[1]);
}

// The dry click once for each reason the weapon cannot fire (several overlap).
void model_trigger::first_press(bool replay) {
  const bool no_magazine = row_.magazine && !*row_.magazine && !(row_.magazine_if_limited && main_init::_unlimitAmmo);
  const bool reasons[] = {!is_cocked(), on_safe(), no_magazine, *row_.count == 0, !is_open()};
  for (bool r : reasons) {
    if (!r) continue;
    if (replay) trigger_back();
    generic::one_shot(aud_.get(), Locked);
  }
}

void model_trigger::on_release() {
  pressed() = false;
  opalio_single_ne_pucaj_vise = false;
  trigger_fwd();
  if (row_.click) {
    // click has to be read before it is cleared, as it tells whether this press fired. released()
    // comes last, so a member's override sees the press state already reset.
    if (*row_.click && row_.replay_release) trigger_fwd();
    *row_.click = false;
  }
  released();
}

void model_trigger::trigger_back() {
  // release_clip selects the mode for both directions, so this test and the one in trigger_fwd
  // must stay the same; otherwise a pull and its release would mix the two schemes.
  if (row_.release_clip)
    generic::play(anim_.get(), row_.pull_clip);
  else
    generic::play_back(anim_.get(), row_.pull_clip, row_.pull_speed);
}

void model_trigger::trigger_fwd() {
  if (row_.release_clip)
    generic::play(anim_.get(), row_.release_clip);
  else
    generic::play_forward(anim_.get(), row_.pull_clip, row_.release_speed);
}

// ---- the shot -----------------------------------------------------------

void model_trigger::Pucaj() {
  // Keeps Pucaj from being entered again while a shot is in progress. The flag is cleared at the
  // bottom, so an early return added in between would block later shots.
  if (opalio_cekaj) return;
  opalio_cekaj = true;
  if (row_.clip_every_call) generic::play(anim_.get(), row_.pull_clip);
  // Null safe, cocked, open and click pointers count as permission; count has no such fallback and
  // must be set. Once pistol_steps sets click, further ticks are refused until on_release.
  if (!on_safe() && is_cocked() && *row_.count > 0 && !(row_.click && *row_.click) && is_open()) {
    scene::World& w = world();
    scene::GameObject* holder = object().parent();
    scene::GameObject* f = holder ? holder->find(kFlashName) : nullptr;
    if (scene::ParticleEmitter* flash = f ? f->get<scene::ParticleEmitter>() : nullptr) {
      if (!FlashSprites.empty()) flash->sprite = FlashSprites[w.random().range(0, static_cast<int>(FlashSprites.size()))];
      flash->play();
    }
    generic::emit(MuzzleSmoke.get(), kSmokePuffs);
    generic::emit(PortSmoke.get(), kSmokePuffs);
    shot_effects();
    if (row_.shot_clip == TriggerRow::ShotClip::play) generic::play(anim_.get(), row_.pull_clip);
    if (row_.shot_clip == TriggerRow::ShotClip::pull) trigger_back();
    // WaitShells hides this sprite after eject_delay. An override of WaitShells has to call
    // hide_dummy_shell itself, or the case stays in the port.
    generic::show_sprite(DummyShell, true);
    if (row_.step) ++*row_.step;
    shot_sound();
    ++*row_.P;
    start_routine(Shells());
    start_routine(WaitShells());
    start_routine(WaitAnim());
    switch (row_.slide) {
      case TriggerRow::Slide::messages: w.send_message(row_.slide_target, row_.slide_back); break;
      case TriggerRow::Slide::cross_fade: generic::play_back(slide_player(), row_.slide_back, row_.slide_speed); break;
      case TriggerRow::Slide::clips:
        generic::play(slide_player(), row_.slide_back);
        generic::play(slide_player(), row_.slide_fwd);
        break;
      case TriggerRow::Slide::none: break;
    }
    // Has to come before the decrement, because it knows the last round by a count of 1. Were the
    // count already lowered, a shot fired with 2 rounds left would hold the slide one round early.
    pistol_steps();
    w.send_message(row_.counter_object, row_.decrement);
  }
  opalio_cekaj = false;
}

// The last round holds the slide back; every shot drops the hammer and
// cocks it again; a one-shot pistol has used its press.
void model_trigger::pistol_steps() {
  scene::World& w = world();
  if (row_.slide_held && *row_.count == 1 && !main_init::_unlimitAmmo) {
    w.send_message(row_.slide_target, row_.slide_back);
    *row_.slide_held = true;
    if (row_.slide_stop_object) generic::play(generic::part<scene::AnimationPlayer>(w, row_.slide_stop_object), row_.slide_stop_clip);
  }
  if (row_.hammer) {
    if (row_.hammer_fwd) {
      scene::AnimationPlayer* h = generic::part<scene::AnimationPlayer>(w, row_.hammer_object);
      generic::play(h, row_.hammer_fwd);
      generic::play(h, row_.hammer_back);
    } else {
      w.send_message(row_.hammer_object, "b_trig_fwd");
      w.send_message(row_.hammer_object, "b_trig_back");
    }
    *row_.hammer = true;
  }
  if (row_.click) *row_.click = true;
}

void model_trigger::shot_effects() {
  // An exception escaping from here would abandon the rest of Pucaj, including the decrement and
  // the clearing of opalio_cekaj, so a failed effect is only logged.
  try {
    _initScript_globalVar::a_PucajnEfekti();
  } catch (const std::exception& e) {
    scene::log().warning("model_trigger.shot_effects", e.what());
  }
}

const scene::AudioClipPtr& model_trigger::pick_take() {
  // The result is stored in take_ so that the returned reference outlives this call; the next pick
  // overwrites it.
  take_ = weapons::next_take(world(), GunShot, GunShotVariants, last_take_);
  return take_;
}

void model_trigger::shot_sound() {
  scene::AudioSource* a = aud_.get();
  if (!a) return;
  const scene::AudioClipPtr& take = pick_take();
  // Slow motion lowers the member's pitch as it lowers every other sound.
  const float pitch = (row_.pitch > 0 ? row_.pitch : 1.0f) * stage_pitch(world());
  if (row_.sound == TriggerRow::Sound::one_shot) {
    weapons::play_varied(a, take, pitch);
    return;
  }
  // A restarted source (the relay's for a member that relays) cuts the shot
  // before it; each shot still has its own few per cent of pitch and level.
  scene::AudioSource* s = a;
  if (row_.sound == TriggerRow::Sound::relay) s = generic::part<scene::AudioSource>(world(), kRelaySoundName);
  if (!s) return;
  const weapons::ShotVariation v = weapons::vary_shot(world());
  // A row pitch of 0 counts as 1, so with a stage pitch of 0.5 and a variation of 1.02 the source
  // gets 0.51.
  audsrc = pitch * v.pitch;
  s->set_pitch(audsrc);
  s->set_volume(v.volume);
  s->clip = take;
  if (row_.sound == TriggerRow::Sound::relay) world().send_message(kRelayName, "Pucanj");
  else a->play();
}

scene::AnimationPlayer* model_trigger::slide_player() const {
  return generic::part<scene::AnimationPlayer>(world(), row_.slide_target);
}

void model_trigger::hide_dummy_shell() { generic::show_sprite(DummyShell, false); }

void model_trigger::ShellsAnim() {
  generic::emit(CauraEff.get(), 1);
  if (row_.second_effects) shot_effects();
}

// ---- routines -----------------------------------------------------------

scene::Routine model_trigger::Shells() {
  co_await scene::wait_seconds(row_.shell_sound_delay);
  generic::one_shot(aud_.get(), Shells_falls);
}

scene::Routine model_trigger::WaitShells() {
  co_await scene::wait_seconds(row_.eject_delay);
  hide_dummy_shell();
  ShellsAnim();
  // The count is read after the wait, when the shot's decrement has been sent: the last round
  // takes it from 1 to 0, and the slide stays where pistol_steps held it. This branch sends
  // slide_fwd whatever row_.slide says, and ends the routine so that the returns below do not move
  // the slide again.
  if (row_.slide_sound) {
    // A pistol's slide stays back on an empty magazine.
    if (*row_.count == 0) co_return;
    world().send_message(row_.slide_target, row_.slide_fwd);
    co_await scene::wait_seconds(0.05f);
    world().send_message(row_.slide_target, row_.slide_sound);
    co_return;
  }
  if (row_.slide == TriggerRow::Slide::messages) world().send_message(row_.slide_target, row_.slide_fwd);
  if (row_.slide == TriggerRow::Slide::cross_fade)
    generic::play_forward(slide_player(), row_.slide_back, row_.slide_return);
}

scene::Routine model_trigger::WaitAnim() {
  scene::AnimationPlayer* p = bta_.get();
  scene::AnimState* s = p ? p->state(row_.recoil) : nullptr;
  if (!s) {
    scene::log().error("model_trigger.no_recoil", std::string("\"MasterParent\" has no recoil clip \"") + row_.recoil + "\"");
    co_return;
  }
  // Rewinding matters in rapid fire: a shot during an earlier recoil starts its kick from the
  // beginning, not from wherever the clip stood.
  s->set_normalized_time(0);
  s->speed = row_.recoil_out;
  p->play(row_.recoil);
  co_await scene::wait_seconds(row_.recoil_delay);
  // Both pointers are fetched again because the player or its clip may have gone during the wait.
  if ((p = bta_.get()) == nullptr || (s = p->state(row_.recoil)) == nullptr) co_return;
  // The return starts at the clip's end, so it takes a negative recoil_return to run it back to
  // the start.
  s->set_normalized_time(1);
  s->speed = row_.recoil_return;
  p->play(row_.recoil);
}

}  // namespace gb
