// p238_back_trigger.cpp: the row of p238_back_trigger.
#include "weapons/models/p238_back_trigger.h"

#include "weapons/models/p238_reload_script.h"

namespace gb {

constinit const HammerRow p238_back_trigger::kRow = {
    .cocked = &p238_trigger,
    .slide_back = &p238_reload_script::p238_reloaded,
    .clip = "p238_back_trigger_back",
};

}  // namespace gb
