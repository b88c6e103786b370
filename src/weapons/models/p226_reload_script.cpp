// p226_reload_script.cpp: the row of p226_reload_script.
#include "weapons/models/p226_reload_script.h"

#include "weapons/models/p226_bullets.h"
#include "weapons/models/p226_clip_script.h"
#include "weapons/models/p226_back_trigger.h"

namespace gb {

// Links the slide to the magazine, round count and hammer through pointers to their static flags.
// This class owns both slide flags: the trigger and hammer rows read p226_reloaded by address,
// while the counter, magazine and trigger rows share p226_OnceReloaded. A change of either flag is
// therefore seen through every one of those rows at once.
constinit const SlideRow p226_reload_script::kRow = {
    .reloaded = &p226_reloaded,
    .OnceReloaded = &p226_OnceReloaded,
    .magazine = &p226_clip_script::p226_click,
    .count = &p226_bullets::Bullets_P226,
    .counter_object = "p226_gui_bullets",
    .decrement = "dec_bulets_p226",
    .slide_clip = "p226_reload_part_back",
    .speed = 1,
    .fast_speed = 4,
    .press_float = 0.2f,
    .press_rotate = 1.7f,
    .release_float = 0.12f,
    .eject_delay = 0.135f,
    .fall_delay = 0.9f,
    .hammer = &p226_back_trigger::p226_trigger,
    .hammer_object = "p226_back_trigger",
};

}  // namespace gb
