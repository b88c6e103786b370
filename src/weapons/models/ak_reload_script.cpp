// ak_reload_script.cpp: the row of ak_reload_script.
#include "weapons/models/ak_reload_script.h"

namespace gb {

// Describes the AK's handle to model_handle, which supplies the behaviour since no method is
// overridden here. ak_OnceReloaded is also read through the counter, magazine and trigger rows, so
// its address links all four.
constinit const HandleRow ak_reload_script::kRow = {
    .reloaded = &ak_reloaded,
    .OnceReloaded = &ak_OnceReloaded,
    .counter_object = "ak47_gui_bullets",
    .decrement = "dec_bulets_ak",
    .handle_object = "AK_007_reload_part",
    .handle_clip = "ak_reload_part_back",
    .handle_fwd_clip = "ak_reload_part_fwd",
    .eject_delay = 0.12f,
    .fall_delay = 0.9f,
    .fall_field = "Bulls_Fall",
    .round_copy = "Prefab/AnimHold_Bullet_Rif",
    .round_anchor = "Metkovi",
};

}  // namespace gb
