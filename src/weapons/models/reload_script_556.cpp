// reload_script_556.cpp: the row of reload_script_556.
#include "weapons/models/reload_script_556.h"

namespace gb {

// Describes a handle with no separate bolt panel. The fast pull takes its speed from fast_speed,
// 4, which is not a multiple of the ordinary handle_speed of 1.2.
constinit const HandleRow reload_script_556::kRow = {
    .reloaded = &reloaded,
    .OnceReloaded = &OnceReloaded,
    .handle_speed = 1.2f,
    .fast_back = "rel_part_backX4",
    .fast_speed = 4,
    .press_float = 0.2f,
    .press_rotate = 1.7f,
    .release_float = 0.12f,
    .eject_delay = 0.14f,
};

}  // namespace gb
