// reload_script_m60.cpp: the row of reload_script_m60.
#include "weapons/models/reload_script_m60.h"

namespace gb {

// Drives handle and bolt at speed 2 and sets cocks_on_release, so OnceReloaded must not be
// expected to turn true while an empty gun's handle is still held back.
constinit const HandleRow reload_script_m60::kRow = {
    .reloaded = &reloaded,
    .OnceReloaded = &OnceReloaded,
    .handle_speed = 2,
    .panel_object = "rel_panel",
    .panel_speed = 2,
    .press_float = 0.2f,
    .press_rotate = 1.2f,
    .release_float = 0.12f,
    .eject_delay = 0.055f,
    .cocks_on_release = true,
};

}  // namespace gb
