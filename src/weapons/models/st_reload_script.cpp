// st_reload_script.cpp: the row of st_reload_script.
#include "weapons/models/st_reload_script.h"

#include "weapons/models/stechkin_bullets.h"
#include "weapons/models/st_clip_button.h"
#include "weapons/models/st_back_trigger.h"

namespace gb {

// Hands the slide the addresses of state that the trigger, magazine and counter rows also point
// to, so a change made through one is seen through the others. The hammer flag, object and back
// clip match those in st_trigger's row and must stay in step.
constinit const SlideRow st_reload_script::kRow = {
    .reloaded = &st_reloaded,
    .OnceReloaded = &st_OnceReloaded,
    .magazine = &st_clip_button::st_clip,
    .count = &stechkin_bullets::Bullets_ST,
    .counter_object = "stechkin_gui_bullets",
    .decrement = "dec_bulets_st",
    .slide_clip = "st_reload_part_back",
    .speed = 1,
    .fast_speed = 4,
    .press_float = 0.09f,
    .press_rotate = 2,
    .release_float = 0.09f,
    .eject_delay = 0.095f,
    .fall_delay = 0.9f,
    .hammer = &st_back_trigger::st_trigger,
    .hammer_object = "st_018_back_trigger",
    .hammer_clip = "st_back_trigger_back",
};

}  // namespace gb
