// p238_trigger.cpp: the row of p238_trigger.
#include "weapons/models/p238_trigger.h"

#include "weapons/models/p238_bullets.h"
#include "weapons/models/p238_clip_script.h"
#include "weapons/models/p238_lock_script.h"
#include "weapons/models/p238_reload_script.h"
#include "weapons/models/p238_back_trigger.h"

namespace gb {

// Gathers the chamber, magazine, count, safety, hammer and slide flags that the trigger base works
// on, all by address and none owned here except P and p238_click. The hammer's flag is named
// p238_trigger like this class, so it has to be qualified with p238_back_trigger. Pull and release
// speeds are equal and opposite, 1.4 and -1.4, and need changing as a pair. Unlike the 9 mm
// pistols' trigger rows, this one sets second_effects and magazine_if_limited; fields not named
// keep the defaults of TriggerRow.
constinit const TriggerRow p238_trigger::kRow = {
    .P = &P,
    .cocked = &p238_reload_script::p238_OnceReloaded,
    .magazine = &p238_clip_script::p238_click,
    .count = &p238_bullets::Bullets,
    .safe = &p238_lock_script::p238_locked,
    .counter_object = "p238_gui_bullets",
    .decrement = "dec_bulets_p238",
    .slide_target = "p238_028_reload_part",
    .fireRate = 0.15f,
    .recoil = "m1911_recoil_back",
    .recoil_out = 4,
    .recoil_delay = 0.07f,
    .recoil_return = -1.8f,
    .shell_sound_delay = 1.1f,
    .eject_delay = 0.033f,
    .pull_clip = "p238_trigger_back",
    .pull_speed = 1.4f,
    .release_speed = -1.4f,
    .shot_clip = TriggerRow::ShotClip::pull,
    .fire = TriggerRow::Fire::every_tick,
    .feedback = TriggerRow::Feedback::after_attempt,
    .sound = TriggerRow::Sound::one_shot,
    .slide = TriggerRow::Slide::messages,
    .slide_back = "rel_part_backX4",
    .slide_fwd = "rel_part_fwd",
    .second_effects = true,
    .shot_field = "GUN_FIRE",
    .click = &p238_click,
    .replay_release = true,
    .magazine_if_limited = true,
    .hammer = &p238_back_trigger::p238_trigger,
    .hammer_object = "p238_028_back_trigger",
    .slide_held = &p238_reload_script::p238_reloaded,
    .slide_sound = "zvuk_repetira",
};

}  // namespace gb
