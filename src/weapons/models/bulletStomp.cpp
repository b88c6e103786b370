// bulletStomp.cpp: the row of bulletStomp.
#include "weapons/models/bulletStomp.h"

#include "weapons/models/reload_script_tomp.h"

namespace gb {

constinit const CounterRow bulletStomp::kRow = {
    .count = &Bullets,
    .max_bullets = &max_bullets,
    .capacity = 30,
    .cocked = &reload_script_tomp::OnceReloaded,
};

}  // namespace gb
