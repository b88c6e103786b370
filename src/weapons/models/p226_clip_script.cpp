// p226_clip_script.cpp: the row of p226_clip_script.
#include "weapons/models/p226_clip_script.h"

#include "weapons/models/p226_bullets.h"
#include "weapons/models/p226_reload_script.h"
#include "weapons/models/p226_trigger.h"

namespace gb {

// Ties the magazine to the counter, slide and trigger by address, so this row holds no copy of
// their state. The p226_click here is this class's own seated flag, not the trigger's member of
// the same name. The "set_bulets_p226" string is spelled as in the counter row and has to change
// together with it.
constinit const MagazineRow p226_clip_script::kRow = {
    .clip = &p226_click,
    .cocked = &p226_reload_script::p226_OnceReloaded,
    .P = {&p226_trigger::P, nullptr},
    .count = &p226_bullets::Bullets_P226,
    .max_bullets = &p226_bullets::max_bullets,
    .counter_object = "p226_gui_bullets",
    .set = "set_bulets_p226",
    .capacity = 12,
    .on_release = true,
    .magazine_object = "p226_clip_empty",
    .out_clip = "p226_clip_down",
    .in_clip = "p226_clip_up",
    .drop_float = 0.12f,
    .drop_rotate = 0.5f,
    .shake_delay = 0.11f,
    .shake_mid_float = 0.09f,
    .shake_mid_rotate = -1.5f,
    .shake_final_float = 0.2f,
};

}  // namespace gb
