// bullets_s556.cpp: the row of bullets_s556.
#include "weapons/models/bullets_s556.h"

#include "weapons/models/reload_script_556.h"

namespace gb {

constinit const CounterRow bullets_s556::kRow = {
    .count = &Bullets,
    .max_bullets = &max_bullets,
    .capacity = 30,
    .cocked = &reload_script_556::OnceReloaded,
};

}  // namespace gb
