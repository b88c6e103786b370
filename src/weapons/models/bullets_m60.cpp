// bullets_m60.cpp: the row of bullets_m60.
#include "weapons/models/bullets_m60.h"

#include "weapons/models/reload_script_m60.h"

namespace gb {

constinit const CounterRow bullets_m60::kRow = {
    .count = &Bullets,
    .max_bullets = &max_bullets,
    .capacity = 100,
    .cocked = &reload_script_m60::OnceReloaded,
};

}  // namespace gb
