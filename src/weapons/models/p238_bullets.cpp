// p238_bullets.cpp: the row of p238_bullets.
#include "weapons/models/p238_bullets.h"

#include "weapons/models/p238_reload_script.h"

namespace gb {

// Points the counter base at the live count and the slide's chamber flag; the capacity of 7 is
// repeated in max_bullets and the magazine row, so change all three together.
constinit const CounterRow p238_bullets::kRow = {
    .count = &Bullets,
    .max_bullets = &max_bullets,
    .capacity = 7,
    .cocked = &p238_reload_script::p238_OnceReloaded,
    .decrement = "dec_bulets_p238",
    .set = "set_bulets_p238",
};

}  // namespace gb
