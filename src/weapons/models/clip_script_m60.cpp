// clip_script_m60.cpp: the row of clip_script_m60.
#include "weapons/models/clip_script_m60.h"

#include "weapons/models/bullets_m60.h"
#include "weapons/models/reload_script_m60.h"
#include "weapons/models/trigger_script_m60.h"

namespace gb {

constinit const MagazineRow clip_script_m60::kRow = {
    .clip = &clip,
    .cocked = &reload_script_m60::OnceReloaded,
    .P = {&trigger_script_m60::P, nullptr},
    .count = &bullets_m60::Bullets,
    .max_bullets = &bullets_m60::max_bullets,
    .capacity = 100,
    .in_speed = 1.8f,
    .in_pitch = 1.1f,
    .drop_float = 0.12f,
    .drop_rotate = 0.4f,
    .shake_delay = 0.12f,
    .shake_mid_float = 0.17f,
    .shake_mid_rotate = -1.1f,
    .shake_final_float = 0.12f,
};

}  // namespace gb
