// lock_script_kriss.cpp: the row of lock_script_kriss.
#include "weapons/models/lock_script_kriss.h"

namespace gb {

constinit const SelectorRow lock_script_kriss::kRow = {
    .positions = 2,
    .flags = {&lock_locked, &lock_auto},
    .steps = {"locked_semi", "semi_locked"},
};

}  // namespace gb
