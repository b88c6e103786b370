// p226_back_trigger.cpp: the row of p226_back_trigger.
#include "weapons/models/p226_back_trigger.h"

#include "weapons/models/p226_reload_script.h"

namespace gb {

constinit const HammerRow p226_back_trigger::kRow = {
    .cocked = &p226_trigger,
    .slide_back = &p226_reload_script::p226_reloaded,
    .clip = "p226_back_trigger_back",
};

}  // namespace gb
