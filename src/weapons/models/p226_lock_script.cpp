// p226_lock_script.cpp: the row of p226_lock_script.
#include "weapons/models/p226_lock_script.h"


namespace gb {

// Pairs flags and steps by index: position 0 is p226_locked with "P226_lock_on", position 1 is
// p226_fire with "P226_lock_off". The pistol starts in position 0.
constinit const SelectorRow p226_lock_script::kRow = {
    .positions = 2,
    .flags = {&p226_locked, &p226_fire},
    .steps = {"P226_lock_on", "P226_lock_off"},
    .lever_object = "p226_lock",
    .on_press = true,
    .fade_clip = "p226_locked_on",
    .sound_field = "Lock",
};

}  // namespace gb
