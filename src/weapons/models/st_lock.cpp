// st_lock.cpp: the row of st_lock.
#include "weapons/models/st_lock.h"


namespace gb {

constinit const SelectorRow st_lock::kRow = {
    .positions = 4,
    .flags = {&st_locked, &st_semi, &st_auto, &st_round},
    .steps = {"st_mode_locked-semi", "st_mode_semi-auto", "st_mode_auto-semi", "st_mode_semi-locked"},
    .lever_object = "st_018_reload_part",
};

}  // namespace gb
