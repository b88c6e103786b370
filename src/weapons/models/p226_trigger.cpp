// p226_trigger.cpp: the row of p226_trigger.
#include "weapons/models/p226_trigger.h"

#include "weapons/models/p226_bullets.h"
#include "weapons/models/p226_clip_script.h"
#include "weapons/models/p226_lock_script.h"
#include "weapons/models/p226_reload_script.h"
#include "weapons/models/p226_back_trigger.h"

namespace gb {

// Brings together the state a shot depends on: chamber flag, seated magazine, round count and
// safety, each owned by another class and reached by address. Two flags share a name here:
// .magazine points to the magazine's p226_click, .click to the trigger's own, so swapping them
// would still compile. P is owned here and also read through the magazine row. The addresses are
// constants, so constinit holds and the row is ready before any dynamic initialization, whatever
// the order of the source files.
constinit const TriggerRow p226_trigger::kRow = {
    .P = &P,
    .cocked = &p226_reload_script::p226_OnceReloaded,
    .magazine = &p226_clip_script::p226_click,
    .count = &p226_bullets::Bullets_P226,
    .safe = &p226_lock_script::p226_locked,
    .counter_object = "p226_gui_bullets",
    .decrement = "dec_bulets_p226",
    .slide_target = "p226_reload_part",
    .fireRate = 0.15f,
    .recoil = "p226_recoil_back",
    .recoil_out = 2.7f,
    .recoil_delay = 0.085f,
    .recoil_return = -1.5f,
    .shell_sound_delay = 1.1f,
    .eject_delay = 0.033f,
    .pull_clip = "p226_trigger_back",
    .pull_speed = 1,
    .release_speed = -1,
    .shot_clip = TriggerRow::ShotClip::pull,
    .fire = TriggerRow::Fire::every_tick,
    .feedback = TriggerRow::Feedback::after_attempt,
    .sound = TriggerRow::Sound::relay,
    .slide = TriggerRow::Slide::messages,
    .slide_back = "rel_part_backX4",
    .slide_fwd = "rel_part_fwd",
    .shot_field = "GUN_FIRE",
    .click = &p226_click,
    .replay_release = true,
    .hammer = &p226_back_trigger::p226_trigger,
    .hammer_object = "p226_back_trigger",
    .slide_held = &p226_reload_script::p226_reloaded,
    .slide_sound = "zvuk_repetira",
};

}  // namespace gb
