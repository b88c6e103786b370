// xm8_bullets.cpp: the row of xm8_bullets.
#include "weapons/models/xm8_bullets.h"

#include "weapons/models/xm8_reload_script.h"

namespace gb {

// Binds the counter to the rifle's rounds and chambered flag; its capacity of 30 must agree with
// max_bullets and the magazine's row.
constinit const CounterRow xm8_bullets::kRow = {
    .count = &Bullets_XM8,
    .max_bullets = &max_bullets,
    .capacity = 30,
    .cocked = &xm8_reload_script::xm8_OnceReloaded,
    .decrement = "dec_bulets_xm8",
    .set = "set_bulets_xm8",
};

}  // namespace gb
