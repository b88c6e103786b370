// stechkin_bullets.cpp: the row of stechkin_bullets.
#include "weapons/models/stechkin_bullets.h"

#include "weapons/models/st_reload_script.h"

namespace gb {

// Binds the counter to the pistol's rounds and chambered flag; dec_bulets_st and set_bulets_st
// must match the trigger, slide and magazine rows.
constinit const CounterRow stechkin_bullets::kRow = {
    .count = &Bullets_ST,
    .max_bullets = &max_bullets,
    .capacity = 20,
    .cocked = &st_reload_script::st_OnceReloaded,
    .decrement = "dec_bulets_st",
    .set = "set_bulets_st",
};

}  // namespace gb
