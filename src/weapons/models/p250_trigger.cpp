// p250_trigger.cpp: the row of p250_trigger.
#include "weapons/models/p250_trigger.h"

#include "weapons/models/p250_bullets.h"
#include "weapons/models/p250_clip_script.h"
#include "weapons/models/p250_lock_script.h"
#include "weapons/models/p250_reload_script.h"
#include "weapons/models/p250_back_trigger.h"

namespace gb {

// Combines this pistol's own chamber, magazine, count, safety and hammer flags with object and
// clip names shared with the p238. The flags must stay those of the p250 classes: a p238 pointer
// would compile and tie the two pistols' state together. Its choices differ from the other two
// pistols' rows: shot_clip is none, feedback is per_condition and replay_release is left at its
// default. The slide's p250_reloaded flag is passed as slide_held, and the hammer row points to
// that same flag.
constinit const TriggerRow p250_trigger::kRow = {
    .P = &P,
    .cocked = &p250_reload_script::p250_OnceReloaded,
    .magazine = &p250_clip_script::p250_click,
    .count = &p250_bullets::Bullets,
    .safe = &p250_lock_script::p250_locked,
    .counter_object = "p250_gui_bullets",
    .decrement = "dec_bulets_p250",
    .slide_target = "p238_028_reload_part",
    .fireRate = 0.15f,
    .recoil = "p250_recoil",
    .recoil_out = 2.3f,
    .recoil_delay = 0.1f,
    .recoil_return = -1,
    .shell_sound_delay = 1.1f,
    .eject_delay = 0.04f,
    .pull_clip = "p238_trigger_back",
    .pull_speed = 1,
    .release_speed = -1,
    .shot_clip = TriggerRow::ShotClip::none,
    .fire = TriggerRow::Fire::every_tick,
    .feedback = TriggerRow::Feedback::per_condition,
    .sound = TriggerRow::Sound::one_shot,
    .slide = TriggerRow::Slide::messages,
    .slide_back = "rel_part_backX4",
    .slide_fwd = "rel_part_fwd",
    .shot_field = "GUN_FIRE",
    .click = &p250_click,
    .hammer = &p250_back_trigger::p250_trigger,
    .hammer_object = "p238_028_back_trigger",
    .slide_held = &p250_reload_script::p250_reloaded,
    .slide_stop_object = "Kocnica2",
    .slide_stop_clip = "Kocnica2Anim",
    .slide_sound = "zvuk_repetira",
};

}  // namespace gb
