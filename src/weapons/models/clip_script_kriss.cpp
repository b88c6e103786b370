// clip_script_kriss.cpp: the row of clip_script_kriss.
#include "weapons/models/clip_script_kriss.h"

#include "weapons/models/bullets_kriss.h"
#include "weapons/models/reload_script_kriss.h"
#include "weapons/models/trigger_script_kriss.h"

namespace gb {

// Joins the Kriss magazine to its own count, chamber flag and shot counter. The capacity of 15
// must agree with bullets_kriss. Its tilts are smaller than those of clip_script: -0.45 against
// -0.5, and 1.2 against 1.5.
constinit const MagazineRow clip_script_kriss::kRow = {
    .clip = &clip,
    .cocked = &reload_script_kriss::OnceReloaded,
    .P = {&trigger_script_kriss::P, nullptr},
    .count = &bullets_kriss::Bullets,
    .max_bullets = &bullets_kriss::max_bullets,
    .capacity = 15,
    .drop_float = 0.09f,
    .drop_rotate = -0.45f,
    .shake_delay = 0.125f,
    .shake_mid_float = 0.09f,
    .shake_mid_rotate = 1.2f,
    .shake_final_float = 0.1f,
};

}  // namespace gb
