// xm8_reload_script.cpp: the row of xm8_reload_script.
#include "weapons/models/xm8_reload_script.h"


namespace gb {

// Ties the shared handle code to this rifle by address: the two pointers lead to static flags, and
// xm8_trigger::kRow points its cocked field at the same xm8_OnceReloaded.
constinit const HandleRow xm8_reload_script::kRow = {
    .reloaded = &xm8_reloaded,
    .OnceReloaded = &xm8_OnceReloaded,
    .counter_object = "xm8_gui_bullets",
    .decrement = "dec_bulets_xm8",
    .handle_object = "xm8_027_reload_part",
    .handle_clip = "xm8_reload_part_back",
    .handle_speed = 0.9f,
    .fast_back = "rel_part_backX4",
    .fast_speed = 4,
    .press_float = 0.09f,
    .press_rotate = 1,
    .release_float = 0.09f,
    .eject_delay = 0.14f,
};

}  // namespace gb
