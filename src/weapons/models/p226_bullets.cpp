// p226_bullets.cpp: the row of p226_bullets.
#include "weapons/models/p226_bullets.h"

#include "weapons/models/p226_reload_script.h"

namespace gb {

// Gives the counter base the addresses of the live round count and of the slide's chamber flag;
// the capacity of 12 matches max_bullets and the magazine row.
constinit const CounterRow p226_bullets::kRow = {
    .count = &Bullets_P226,
    .max_bullets = &max_bullets,
    .capacity = 12,
    .cocked = &p226_reload_script::p226_OnceReloaded,
    .decrement = "dec_bulets_p226",
    .set = "set_bulets_p226",
};

}  // namespace gb
