// p250_reload_script.cpp: the row of p250_reload_script.
#include "weapons/models/p250_reload_script.h"

#include "weapons/models/p250_bullets.h"
#include "weapons/models/p250_clip_script.h"
#include "weapons/models/p250_back_trigger.h"

namespace gb {

// Runs this slide on its own flags and count but with the p238 names for the slide clip and hammer
// object. It also names a slide stop, "Kocnica2", which the other two pistols' slide rows leave at
// the default. The trigger row names the same object with a different clip: "Kocnica2AnimBack"
// here, "Kocnica2Anim" there, so a renamed object must be changed in both.
constinit const SlideRow p250_reload_script::kRow = {
    .reloaded = &p250_reloaded,
    .OnceReloaded = &p250_OnceReloaded,
    .magazine = &p250_clip_script::p250_click,
    .count = &p250_bullets::Bullets,
    .counter_object = "p250_gui_bullets",
    .decrement = "dec_bulets_p250",
    .slide_clip = "p238_reload_part_back",
    .speed = 1,
    .fast_speed = 4,
    .press_float = 0.09f,
    .press_rotate = 2,
    .release_float = 0.09f,
    .eject_delay = 0.165f,
    .fall_delay = 0.9f,
    .hammer = &p250_back_trigger::p250_trigger,
    .hammer_object = "p238_028_back_trigger",
    .slide_stop_object = "Kocnica2",
    .slide_stop_clip = "Kocnica2AnimBack",
};

}  // namespace gb
