// lock_script_556.cpp: the row of lock_script_556.
#include "weapons/models/lock_script_556.h"

namespace gb {

constinit const SelectorRow lock_script_556::kRow = {
    .positions = 2,
    .flags = {&lock_locked, &lock_auto},
    .steps = {"locked_auto", "auto_locked"},
};

}  // namespace gb
