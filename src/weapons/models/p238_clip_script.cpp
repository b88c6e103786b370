// p238_clip_script.cpp: the row of p238_clip_script.
#include "weapons/models/p238_clip_script.h"

#include "weapons/models/p238_bullets.h"
#include "weapons/models/p238_reload_script.h"
#include "weapons/models/p238_trigger.h"

namespace gb {

// Connects the magazine with the round count, chamber flag and shot counter kept by three other
// classes. P is an array of two pointers whose second entry is null, as this pistol has a single
// trigger class to name. The capacity of 7 stands beside a pointer to max_bullets, which starts at
// the same value, so the two have to be changed together.
constinit const MagazineRow p238_clip_script::kRow = {
    .clip = &p238_click,
    .cocked = &p238_reload_script::p238_OnceReloaded,
    .P = {&p238_trigger::P, nullptr},
    .count = &p238_bullets::Bullets,
    .max_bullets = &p238_bullets::max_bullets,
    .counter_object = "p238_gui_bullets",
    .set = "set_bulets_p238",
    .capacity = 7,
    .on_release = true,
    .magazine_object = "p238_028_clip_empty",
    .out_clip = "p238_clip_down",
    .in_clip = "p238_clip_up",
    .drop_float = 0.18f,
    .drop_rotate = 0.5f,
    .shake_delay = 0.09f,
    .shake_mid_float = 0.18f,
    .shake_mid_rotate = -1.5f,
    .shake_final_float = 0.2f,
};

}  // namespace gb
