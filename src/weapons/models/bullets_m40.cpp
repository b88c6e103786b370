// bullets_m40.cpp: the row of bullets_m40.
#include "weapons/models/bullets_m40.h"

#include "weapons/models/reload_script_m40.h"

namespace gb {

constinit const CounterRow bullets_m40::kRow = {
    .count = &Bullets,
    .max_bullets = &max_bullets,
    .capacity = 30,
    .cocked = &reload_script_m40::OnceReloaded,
};

}  // namespace gb
