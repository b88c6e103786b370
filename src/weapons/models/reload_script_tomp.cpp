// reload_script_tomp.cpp: the row of reload_script_tomp.
#include "weapons/models/reload_script_tomp.h"

namespace gb {

// Describes a handle without a bolt panel. The fast pull runs at 4.5, three times the handle_speed
// of 1.5, which fits the name "rel_part_backX3"; change them together.
constinit const HandleRow reload_script_tomp::kRow = {
    .reloaded = &reloaded,
    .OnceReloaded = &OnceReloaded,
    .handle_speed = 1.5f,
    .fast_back = "rel_part_backX3",
    .fast_speed = 4.5f,
    .press_float = 0.2f,
    .press_rotate = 1.7f,
    .release_float = 0.12f,
    .eject_delay = 0.08f,
};

}  // namespace gb
