// xm8_lock.cpp: the row of xm8_lock.
#include "weapons/models/xm8_lock.h"


namespace gb {

constinit const SelectorRow xm8_lock::kRow = {
    .positions = 4,
    .flags = {&xm8_locked, &xm8_semi, &xm8_auto, &xm8_round},
    .steps = {"xm8_mode_locked_semi", "xm8_mode_semi_auto", "xm8_mode_auto_semi", "xm8_mode_semi_locked"},
    .lever_object = "xm8_027_lock",
};

}  // namespace gb
