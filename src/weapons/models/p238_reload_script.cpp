// p238_reload_script.cpp: the row of p238_reload_script.
#include "weapons/models/p238_reload_script.h"

#include "weapons/models/p238_bullets.h"
#include "weapons/models/p238_clip_script.h"
#include "weapons/models/p238_back_trigger.h"

namespace gb {

// Shares the slide's two flags with the rest of the pistol and takes the magazine, count and
// hammer flags in return. The flags are static, so there is one set for the class, not one for
// each object. The "dec_bulets_p238" string also stands in the counter and trigger rows; a new
// spelling in one place would break the match.
constinit const SlideRow p238_reload_script::kRow = {
    .reloaded = &p238_reloaded,
    .OnceReloaded = &p238_OnceReloaded,
    .magazine = &p238_clip_script::p238_click,
    .count = &p238_bullets::Bullets,
    .counter_object = "p238_gui_bullets",
    .decrement = "dec_bulets_p238",
    .slide_clip = "p238_reload_part_back",
    .speed = 1,
    .fast_speed = 4,
    .press_float = 0.2f,
    .press_rotate = 2,
    .release_float = 0.11f,
    .eject_delay = 0.12f,
    .fall_delay = 0.9f,
    .hammer = &p238_back_trigger::p238_trigger,
    .hammer_object = "p238_028_back_trigger",
};

}  // namespace gb
