// p250_bullets.cpp: the row of p250_bullets.
#include "weapons/models/p250_bullets.h"

#include "weapons/models/p250_reload_script.h"

namespace gb {

// Supplies the counter base with the live count and the slide's chamber flag by address; the
// capacity of 15 equals max_bullets and the magazine row's value.
constinit const CounterRow p250_bullets::kRow = {
    .count = &Bullets,
    .max_bullets = &max_bullets,
    .capacity = 15,
    .cocked = &p250_reload_script::p250_OnceReloaded,
    .decrement = "dec_bulets_p250",
    .set = "set_bulets_p250",
};

}  // namespace gb
