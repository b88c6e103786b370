// reload_script.cpp: the row of reload_script.
#include "weapons/models/reload_script.h"

namespace gb {

// Runs handle and bolt at one speed, 2 for both, so change the two values together. With fast_back
// unset, the fast pull keeps the defaults of HandleRow.
constinit const HandleRow reload_script::kRow = {
    .reloaded = &reloaded,
    .OnceReloaded = &OnceReloaded,
    .handle_speed = 2,
    .panel_object = "rel_panel",
    .panel_speed = 2,
    .press_float = 0.2f,
    .press_rotate = 1.7f,
    .release_float = 0.12f,
    .eject_delay = 0.12f,
    .press_pitch = 1.4f,
};

}  // namespace gb
