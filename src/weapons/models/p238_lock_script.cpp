// p238_lock_script.cpp: the row of p238_lock_script.
#include "weapons/models/p238_lock_script.h"


namespace gb {

// Keeps flags and steps in matching order, safe first and fire second, in line with the start
// values true and false. The trigger row reads p238_locked alone.
constinit const SelectorRow p238_lock_script::kRow = {
    .positions = 2,
    .flags = {&p238_locked, &p238_fire},
    .steps = {"P238_lock_on", "P238_lock_off"},
    .lever_object = "p238_028_lock",
    .on_press = true,
    .fade_clip = "p238_locked_off",
    .sound_field = "Lock",
};

}  // namespace gb
