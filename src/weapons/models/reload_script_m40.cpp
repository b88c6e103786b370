// reload_script_m40.cpp: the row of reload_script_m40.
#include "weapons/models/reload_script_m40.h"

namespace gb {

// Sets handle and bolt to the same speed of 1. Both flags are this class's own statics, apart from
// the equally named ones in the other reload scripts.
constinit const HandleRow reload_script_m40::kRow = {
    .reloaded = &reloaded,
    .OnceReloaded = &OnceReloaded,
    .handle_speed = 1,
    .panel_object = "rel_panel",
    .panel_speed = 1,
    .press_float = 0.2f,
    .press_rotate = 1.7f,
    .release_float = 0.12f,
    .eject_delay = 0.147f,
};

}  // namespace gb
