// reload_script_kriss.cpp: the row of reload_script_kriss.
#include "weapons/models/reload_script_kriss.h"

namespace gb {

// Moves handle and bolt at speed 2, and sends the fast pull to the panel rather than the handle
// through fast_moves_panel. Its fast_speed of 6 is three times panel_speed, 2 x 3, in keeping with
// "rel_panel_backX3".
constinit const HandleRow reload_script_kriss::kRow = {
    .reloaded = &reloaded,
    .OnceReloaded = &OnceReloaded,
    .handle_speed = 2,
    .panel_object = "rel_panel",
    .panel_speed = 2,
    .fast_back = "rel_panel_backX3",
    .fast_moves_panel = true,
    .fast_speed = 6,
    .press_float = 0.13f,
    .press_rotate = 1.2f,
    .release_float = 0.07f,
    .eject_delay = 0.07f,
    .moves_always = true,
};

}  // namespace gb
