// clip_script.cpp: the row of clip_script.
#include "weapons/models/clip_script.h"

#include "weapons/models/bulletSS.h"
#include "weapons/models/reload_script.h"
#include "weapons/models/trigger_script.h"
#include "weapons/models/trigger_script_g36c.h"

namespace gb {

// Sets up one magazine for two weapons. Both P slots are filled because the two triggers share
// this clip flag, the bulletSS count and the reload_script flag, so what one weapon changes the
// other reads.
constinit const MagazineRow clip_script::kRow = {
    .clip = &clip,
    .cocked = &reload_script::OnceReloaded,
    .P = {&trigger_script::P, &trigger_script_g36c::P},
    .count = &bulletSS::Bullets,
    .max_bullets = &bulletSS::max_bullets,
    .capacity = 30,
    .drop_float = 0.12f,
    .drop_rotate = -0.5f,
    .shake_delay = 0.145f,
    .shake_mid_float = 0.09f,
    .shake_mid_rotate = 1.5f,
    .shake_final_float = 0.2f,
};

}  // namespace gb
