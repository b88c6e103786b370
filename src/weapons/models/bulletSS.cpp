// bulletSS.cpp: the row of bulletSS.
#include "weapons/models/bulletSS.h"

#include "weapons/models/reload_script.h"

namespace gb {

constinit const CounterRow bulletSS::kRow = {
    .count = &Bullets,
    .max_bullets = &max_bullets,
    .capacity = 30,
    .cocked = &reload_script::OnceReloaded,
};

}  // namespace gb
