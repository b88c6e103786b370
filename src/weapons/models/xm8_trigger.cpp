// xm8_trigger.cpp: the row of xm8_trigger.
#include "weapons/models/xm8_trigger.h"

#include "weapons/models/xm8_bullets.h"
#include "weapons/models/xm8_clip_button.h"
#include "weapons/models/xm8_lock.h"
#include "weapons/models/xm8_reload_script.h"

namespace gb {

// Gives the shared trigger code its view of the other parts by address: the row points at static
// flags and the round count of the lock, handle, magazine and bullet classes, so no instance of
// them is needed. Both single-shot lever positions stand under single. The counter, its decrement
// message, the slide object and the fast slide clip are the strings in xm8_reload_script::kRow, so
// rename them together.
constinit const TriggerRow xm8_trigger::kRow = {
    .P = &P,
    .pressed = &pressed,
    .cocked = &xm8_reload_script::xm8_OnceReloaded,
    .magazine = &xm8_clip_button::xm8_clip,
    .count = &xm8_bullets::Bullets_XM8,
    .safe = &xm8_lock::xm8_locked,
    .single = {&xm8_lock::xm8_semi, &xm8_lock::xm8_round},
    .counter_object = "xm8_gui_bullets",
    .decrement = "dec_bulets_xm8",
    .slide_target = "xm8_027_reload_part",
    .fireRate = 0.17f,
    .recoil = "xm8_recoil_back",
    .recoil_out = 2.2f,
    .recoil_delay = 0.1f,
    .recoil_return = -1,
    .shell_sound_delay = 0.9f,
    .eject_delay = 0.037f,
    .pull_clip = "xm8_trigger_back",
    .pull_speed = 1,
    .release_speed = -1,
    .shot_clip = TriggerRow::ShotClip::play,
    .fire = TriggerRow::Fire::selector,
    .feedback = TriggerRow::Feedback::always,
    .sound = TriggerRow::Sound::restart,
    .pitch = 0.8f,
    .slide = TriggerRow::Slide::messages,
    .slide_back = "rel_part_backX4",
    .slide_fwd = "rel_part_fwd",
    .second_effects = true,
};

}  // namespace gb
