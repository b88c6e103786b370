// clip_script_556.cpp: the row of clip_script_556.
#include "weapons/models/clip_script_556.h"

#include "weapons/models/bullets_s556.h"
#include "weapons/models/reload_script_556.h"
#include "weapons/models/trigger_script_556.h"

namespace gb {

// Joins the 556 rifle's magazine to its own count, chamber flag and shot counter. The capacity of
// 30 also stands in bullets_s556, as capacity and as max_bullets, so the three must change
// together.
constinit const MagazineRow clip_script_556::kRow = {
    .clip = &clip,
    .cocked = &reload_script_556::OnceReloaded,
    .P = {&trigger_script_556::P, nullptr},
    .count = &bullets_s556::Bullets,
    .max_bullets = &bullets_s556::max_bullets,
    .capacity = 30,
    .drop_float = 0.12f,
    .drop_rotate = -0.5f,
    .shake_delay = 0.09f,
    .shake_mid_float = 0.09f,
    .shake_mid_rotate = 1.5f,
    .shake_final_float = 0.2f,
};

}  // namespace gb
