// ak_lock.cpp: the row of ak_lock.
#include "weapons/models/ak_lock.h"

namespace gb {

constinit const SelectorRow ak_lock::kRow = {
    .positions = 4,
    .flags = {&ak_locked, &ak_auto, &ak_semi, &ak_round},
    .steps = {"ak_mode_locked-auto", "ak_mode_auto-semi", "ak_mode_semi-auto", "ak_mode_auto-locked"},
    .lever_object = "AK_007_lock",
};

}  // namespace gb
