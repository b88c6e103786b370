// M4A1_lock.cpp: the row of M4A1_lock; the safety moves the dust cover.
#include "weapons/models/M4A1_lock.h"

#include "weapons/models/M4A1_panel_open_closed.h"

namespace gb {

constinit const SelectorRow M4A1_lock::kRow = {
    .positions = 2,
    .flags = {&M4A1_locked, &M4A1_fire},
    .steps = {"M4A1_safe-fire", "M4A1_fire-safe"},
    .lever_object = "M4A1_022_lock",
};

void M4A1_lock::moved(int to) { M4A1_panel_open_closed::set(world(), to == 1, Panel_Open_Closed); }

}  // namespace gb
