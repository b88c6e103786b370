// clip_script_m40.cpp: the row of clip_script_m40.
#include "weapons/models/clip_script_m40.h"

#include "weapons/models/bullets_m40.h"
#include "weapons/models/reload_script_m40.h"
#include "weapons/models/trigger_script_m40.h"

namespace gb {

// Joins the M40's magazine to its own count, chamber flag and shot counter, and adds a moving
// catch. Both catch fields name "clip_button_down", so changing that clip affects the drop and the
// release alike. The capacity of 30 must agree with bullets_m40.
constinit const MagazineRow clip_script_m40::kRow = {
    .clip = &clip,
    .cocked = &reload_script_m40::OnceReloaded,
    .P = {&trigger_script_m40::P, nullptr},
    .count = &bullets_m40::Bullets,
    .max_bullets = &bullets_m40::max_bullets,
    .capacity = 30,
    .catch_object = "clip_button",
    .catch_drop = "clip_button_down",
    .catch_release = "clip_button_down",
    .catch_speed = 1,
    .drop_float = 0.12f,
    .drop_rotate = -0.5f,
    .shake_delay = 0.165f,
    .shake_mid_float = 0.09f,
    .shake_mid_rotate = 1.5f,
    .shake_final_float = 0.2f,
};

}  // namespace gb
