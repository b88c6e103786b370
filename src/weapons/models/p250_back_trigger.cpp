// p250_back_trigger.cpp: the row of p250_back_trigger.
#include "weapons/models/p250_back_trigger.h"

#include "weapons/models/p250_reload_script.h"

namespace gb {

constinit const HammerRow p250_back_trigger::kRow = {
    .cocked = &p250_trigger,
    .slide_back = &p250_reload_script::p250_reloaded,
    .clip = "p238_back_trigger_back",
};

}  // namespace gb
