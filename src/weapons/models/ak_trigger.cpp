// ak_trigger.cpp: the row of ak_trigger and its fired cases.
#include "weapons/models/ak_trigger.h"

#include <string>

#include "weapons/generic/generic_parts.h"
#include "weapons/models/ak47_bullets.h"
#include "weapons/models/ak_clip_button.h"
#include "weapons/models/ak_lock.h"
#include "weapons/models/ak_reload_script.h"
#include "weapons/models/model_copy.h"

namespace gb {

// Sets up the AK's trigger and replaces the base's case ejection with its own. kRow points at the
// flags of the selector, handle and magazine; only ak_semi is listed under single, so both ak_auto
// and ak_round stay automatic. WaitShells holds the case back, then Caure makes the copy and plays
// its flight.
constinit const TriggerRow ak_trigger::kRow = {
    .P = &P,
    .pressed = &pressed,
    .cocked = &ak_reload_script::ak_OnceReloaded,
    .magazine = &ak_clip_button::ak_clip,
    .count = &ak47_bullets::Bullets_AK,
    .safe = &ak_lock::ak_locked,
    .single = {&ak_lock::ak_semi, nullptr},
    .counter_object = "ak47_gui_bullets",
    .decrement = "dec_bulets_ak",
    .slide_target = "AK_007_reload_part",
    .fireRate = 0.1f,
    .recoil = "ak47_recoil_back",
    .recoil_out = 2.3f,
    .recoil_delay = 0.1f,
    .recoil_return = -1,
    .shell_sound_delay = 0.8f,
    .eject_delay = 0.022f,
    .pull_clip = "ak_trigger_pull_off",
    .release_clip = "ak_trigger_pull_up",
    .shot_clip = TriggerRow::ShotClip::play,
    .fire = TriggerRow::Fire::selector,
    .feedback = TriggerRow::Feedback::always,
    .sound = TriggerRow::Sound::one_shot,
    .slide = TriggerRow::Slide::clips,
    .slide_back = "ak_reload_part_back",
    .slide_fwd = "ak_reload_part_fwd",
};

// Waits eject_delay, 0.022 s, then hands over to Caure as a separate routine and ends without
// awaiting it.
scene::Routine ak_trigger::WaitShells() {
  co_await scene::wait_seconds(kRow.eject_delay);
  start_routine(Caure());
}

scene::Routine ak_trigger::Caure() {
  scene::World& w = world();
  copy_under(w, kShellTemplate, kCasesName);
  // Drawn before the player is looked up, so the generator advances even when there is nothing to
  // animate. The number completes the clip name: 3 gives "m16_shell_anim_3".
  const int k = w.random().range(1, 6);
  if (scene::AnimationPlayer* a = generic::part<scene::AnimationPlayer>(w, kCasesName))
    generic::play(a, (kShellClipPrefix + std::to_string(k)).c_str());
  // A function is a coroutine only if its body holds a co_await, co_yield or co_return, and this
  // is the only one here.
  co_await scene::wait_seconds(0.01f);
}

}  // namespace gb
