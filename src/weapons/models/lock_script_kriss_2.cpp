// lock_script_kriss_2.cpp: the row of lock_script_kriss_2.
#include "weapons/models/lock_script_kriss_2.h"

namespace gb {

constinit const SelectorRow lock_script_kriss_2::kRow = {
    .positions = 4,
    .flags = {&one, &two, &auto_, &round},
    .steps = {"single_double", "double_auto", "auto_double", "double_single"},
    .lever_object = "lock_2",
    .pitch = 0.8f,
};

}  // namespace gb
