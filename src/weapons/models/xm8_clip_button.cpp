// xm8_clip_button.cpp: the row of xm8_clip_button.
#include "weapons/models/xm8_clip_button.h"

#include "weapons/models/xm8_bullets.h"
#include "weapons/models/xm8_reload_script.h"
#include "weapons/models/xm8_trigger.h"

namespace gb {

// Connects the magazine to the rifle's chambered flag, shot count and round count, with the second
// P slot left null. The capacity of 30 is repeated in the counter's row and max_bullets, so change
// them together. The catch has its own clip, xm8_clip_button_fwd, at speed 2.
constinit const MagazineRow xm8_clip_button::kRow = {
    .clip = &xm8_clip,
    .cocked = &xm8_reload_script::xm8_OnceReloaded,
    .P = {&xm8_trigger::P, nullptr},
    .count = &xm8_bullets::Bullets_XM8,
    .max_bullets = &xm8_bullets::max_bullets,
    .counter_object = "xm8_gui_bullets",
    .set = "set_bulets_xm8",
    .capacity = 30,
    .magazine_object = "xm8_027_clip_full",
    .out_clip = "xm8_clip_down",
    .in_clip = "xm8_clip_up",
    .catch_object = "xm8_027_clip_button",
    .catch_drop = "xm8_clip_button_fwd",
    .catch_speed = 2,
    .drop_float = 0.09f,
    .drop_rotate = -0.4f,
    .shake_delay = 0.05f,
    .shake_mid_float = 0.09f,
    .shake_mid_rotate = 0.8f,
    .shake_final_float = 0.09f,
};

}  // namespace gb
