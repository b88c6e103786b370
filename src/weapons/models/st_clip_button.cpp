// st_clip_button.cpp: the row of st_clip_button.
#include "weapons/models/st_clip_button.h"

#include "weapons/models/stechkin_bullets.h"
#include "weapons/models/st_reload_script.h"
#include "weapons/models/st_trigger.h"

namespace gb {

// Ties the magazine to the machine pistol's shared state by address: its own st_clip, the slide's
// chambered flag, the trigger's shot count and the round count. The capacity of 20 stands here, in
// the counter's row and in max_bullets, so the three must change together.
constinit const MagazineRow st_clip_button::kRow = {
    .clip = &st_clip,
    .cocked = &st_reload_script::st_OnceReloaded,
    .P = {&st_trigger::P, nullptr},
    .count = &stechkin_bullets::Bullets_ST,
    .max_bullets = &stechkin_bullets::max_bullets,
    .counter_object = "stechkin_gui_bullets",
    .set = "set_bulets_st",
    .capacity = 20,
    .magazine_object = "st_018_clip_empty",
    .out_clip = "st_clip_down",
    .in_clip = "st_clip_up",
    .catch_object = "st_018_clip_button",
    .sounds_on_catch = true,
    .drop_float = 0.09f,
    .drop_rotate = 0.7f,
    .shake_delay = 0.05f,
    .shake_mid_float = 0.09f,
    .shake_mid_rotate = -1.5f,
    .shake_final_float = 0.09f,
};

}  // namespace gb
