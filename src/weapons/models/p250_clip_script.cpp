// p250_clip_script.cpp: the row of p250_clip_script.
#include "weapons/models/p250_clip_script.h"

#include "weapons/models/p250_bullets.h"
#include "weapons/models/p250_reload_script.h"
#include "weapons/models/p250_trigger.h"

namespace gb {

// Gives this magazine its own flags, count and capacity of 15 while reusing the object and clip
// names of the p238 magazine. A rename of "p238_028_clip_empty", "p238_clip_down" or
// "p238_clip_up" therefore has to be made in both rows. The counter strings stay separate, ending
// in p250, so the two pistols' counts do not mix.
constinit const MagazineRow p250_clip_script::kRow = {
    .clip = &p250_click,
    .cocked = &p250_reload_script::p250_OnceReloaded,
    .P = {&p250_trigger::P, nullptr},
    .count = &p250_bullets::Bullets,
    .max_bullets = &p250_bullets::max_bullets,
    .counter_object = "p250_gui_bullets",
    .set = "set_bulets_p250",
    .capacity = 15,
    .on_release = true,
    .magazine_object = "p238_028_clip_empty",
    .out_clip = "p238_clip_down",
    .in_clip = "p238_clip_up",
    .drop_float = 0.09f,
    .drop_rotate = 0.4f,
    .shake_delay = 0.05f,
    .shake_mid_float = 0.09f,
    .shake_mid_rotate = -1.4f,
    .shake_final_float = 0.09f,
};

}  // namespace gb
