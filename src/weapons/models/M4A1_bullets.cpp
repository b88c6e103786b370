// M4A1_bullets.cpp: the row of M4A1_bullets.
#include "weapons/models/M4A1_bullets.h"

#include "weapons/models/M4A1_reload_script.h"

namespace gb {

// Gives model_counter the addresses of this weapon's static count and capacity and the reload
// script's flag, not copies.
constinit const CounterRow M4A1_bullets::kRow = {
    .count = &Bullets_M4A1,
    .max_bullets = &max_bullets,
    .capacity = 30,
    .cocked = &M4A1_reload_script::M4A1_OnceReloaded,
    .decrement = "dec_bulets_m4a1",
    .set = "set_bulets_m4a1",
};

}  // namespace gb
