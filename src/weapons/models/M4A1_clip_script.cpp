// M4A1_clip_script.cpp: the row of M4A1_clip_script.
#include "weapons/models/M4A1_clip_script.h"

#include "weapons/models/M4A1_bullets.h"
#include "weapons/models/M4A1_reload_script.h"
#include "weapons/models/M4A1_trigger.h"

namespace gb {

// Describes the carbine's magazine to model_magazine through pointers to the static state of the
// trigger, reload and counter classes, plus names and motion amounts. The capacity of 30 also
// stands in M4A1_bullets::kRow and as the initial max_bullets, so a change has to reach all three.
constinit const MagazineRow M4A1_clip_script::kRow = {
    .clip = &M4A1_clip,
    .cocked = &M4A1_reload_script::M4A1_OnceReloaded,
    .P = {&M4A1_trigger::P, nullptr},
    .count = &M4A1_bullets::Bullets_M4A1,
    .max_bullets = &M4A1_bullets::max_bullets,
    .clear_on_drop = &M4A1_reload_script::M4A1_reloaded,
    .counter_object = "M4A1_gui_bullets",
    .set = "set_bulets_m4a1",
    .capacity = 30,
    .magazine_object = "M4A1_022_clip_full",
    .out_clip = "M4A1_clip_down",
    .in_clip = "M4A1_clip_up",
    .out_field = "ClipDown",
    .in_field = "ClipUp",
    .drop_float = 0.09f,
    .drop_rotate = 0.4f,
    .shake_delay = 0.05f,
    .shake_mid_float = 0.09f,
    .shake_mid_rotate = -0.8f,
    .shake_final_float = 0.09f,
};

}  // namespace gb
