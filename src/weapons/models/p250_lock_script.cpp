// p250_lock_script.cpp: the row of p250_lock_script.
#include "weapons/models/p250_lock_script.h"


namespace gb {

// Matches flag to step by index, p250_locked to "p250_lock_on" and p250_fire to "p250_lock_off";
// the lever and fade clip names are shared with the p238 safety row.
constinit const SelectorRow p250_lock_script::kRow = {
    .positions = 2,
    .flags = {&p250_locked, &p250_fire},
    .steps = {"p250_lock_on", "p250_lock_off"},
    .lever_object = "p238_028_lock",
    .pitch = 1.15f,
    .on_press = true,
    .fade_clip = "p238_locked_off",
    .sound_field = "Lock",
};

}  // namespace gb
