// clip_script_tomp.cpp: the row of clip_script_tomp.
#include "weapons/models/clip_script_tomp.h"

#include "weapons/models/bulletStomp.h"
#include "weapons/models/reload_script_tomp.h"
#include "weapons/models/trigger_script_tomp.h"

namespace gb {

// Joins the Thompson's magazine to its own count, chamber flag and shot counter. The movement
// values equal those of clip_script except shake_delay, 0.14 against 0.145. The capacity of 30
// must agree with bulletStomp.
constinit const MagazineRow clip_script_tomp::kRow = {
    .clip = &clip,
    .cocked = &reload_script_tomp::OnceReloaded,
    .P = {&trigger_script_tomp::P, nullptr},
    .count = &bulletStomp::Bullets,
    .max_bullets = &bulletStomp::max_bullets,
    .capacity = 30,
    .drop_float = 0.12f,
    .drop_rotate = -0.5f,
    .shake_delay = 0.14f,
    .shake_mid_float = 0.09f,
    .shake_mid_rotate = 1.5f,
    .shake_final_float = 0.2f,
};

}  // namespace gb
