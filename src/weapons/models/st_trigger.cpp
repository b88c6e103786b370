// st_trigger.cpp: the row of st_trigger.
#include "weapons/models/st_trigger.h"

#include "weapons/models/stechkin_bullets.h"
#include "weapons/models/st_clip_button.h"
#include "weapons/models/st_lock.h"
#include "weapons/models/st_reload_script.h"
#include "weapons/models/st_back_trigger.h"

namespace gb {

// Joins the trigger to the slide, magazine, selector, hammer and counter, which it reaches through
// the addresses of their static flags rather than through instances. Both st_semi and st_round are
// listed as single, because the lever passes through single shots twice; st_auto is left out of
// that pair. The slide is driven by two names, one for back and one for forward, and the hammer
// likewise has a clip for each way. These strings must match their targets exactly, odd spellings
// included.
constinit const TriggerRow st_trigger::kRow = {
    .P = &P,
    .cocked = &st_reload_script::st_OnceReloaded,
    .magazine = &st_clip_button::st_clip,
    .count = &stechkin_bullets::Bullets_ST,
    .safe = &st_lock::st_locked,
    .single = {&st_lock::st_semi, &st_lock::st_round},
    .counter_object = "stechkin_gui_bullets",
    .decrement = "dec_bulets_st",
    .slide_target = "st_018_reload_part",
    .fireRate = 0.15f,
    .recoil = "st_recoil_back",
    .recoil_out = 2,
    .recoil_delay = 0.1f,
    .recoil_return = -1,
    .shell_sound_delay = 1.0f,
    .eject_delay = 0.022f,
    .pull_clip = "st_trigger_back",
    .release_clip = "st_trigger_fwd",
    .shot_clip = TriggerRow::ShotClip::none,
    .fire = TriggerRow::Fire::selector,
    .feedback = TriggerRow::Feedback::by_position,
    .sound = TriggerRow::Sound::relay,
    .slide = TriggerRow::Slide::messages,
    .slide_back = "rel_part_backX4",
    .slide_fwd = "rel_part_fwd",
    .second_effects = true,
    .shot_field = "GUN_FIRE",
    .clip_every_call = true,
    .hammer = &st_back_trigger::st_trigger,
    .hammer_object = "st_018_back_trigger",
    .hammer_fwd = "st_back_trigger_fwd",
    .hammer_back = "st_back_trigger_back",
    .slide_held = &st_reload_script::st_reloaded,
    .slide_sound = "zvuk_repetira",
};

}  // namespace gb
