// bullets_kriss.cpp: the row of bullets_kriss.
#include "weapons/models/bullets_kriss.h"

#include "weapons/models/reload_script_kriss.h"

namespace gb {

constinit const CounterRow bullets_kriss::kRow = {
    .count = &Bullets,
    .max_bullets = &max_bullets,
    .capacity = 15,
    .cocked = &reload_script_kriss::OnceReloaded,
};

}  // namespace gb
