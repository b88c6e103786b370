// ak47_bullets.cpp: the row of ak47_bullets.
#include "weapons/models/ak47_bullets.h"

#include "weapons/models/ak_reload_script.h"

namespace gb {

// Binds the AK's count to model_counter; the two message names must match those in the magazine,
// handle and trigger rows.
constinit const CounterRow ak47_bullets::kRow = {
    .count = &Bullets_AK,
    .max_bullets = &max_bullets,
    .capacity = 30,
    .cocked = &ak_reload_script::ak_OnceReloaded,
    .decrement = "dec_bulets_ak",
    .set = "set_bulets_ak",
};

}  // namespace gb
