// bullets_vul.cpp: the row of bullets_vul.
#include "weapons/models/bullets_vul.h"

namespace gb {

constinit const CounterRow bullets_vul::kRow = {
    .count = &Bullets,
    .max_bullets = &max_bullets,
    .capacity = 100,
};

}  // namespace gb
