// lock_script.cpp: the row of lock_script.
#include "weapons/models/lock_script.h"

namespace gb {

constinit const SelectorRow lock_script::kRow = {
    .positions = 4,
    .flags = {&lock_locked, &lock_semi, &lock_auto, &lock_round},
    .steps = {"locked_semi", "semi_auto", "auto_semi", "semi_locked"},
};

}  // namespace gb
