// st_back_trigger.cpp: the row of st_back_trigger.
#include "weapons/models/st_back_trigger.h"

#include "weapons/models/st_reload_script.h"

namespace gb {

constinit const HammerRow st_back_trigger::kRow = {
    .cocked = &st_trigger,
    .slide_back = &st_reload_script::st_reloaded,
    .cock_clip = "st_back_trigger_back",
    .lower_clip = "st_back_trigger_fwd",
};

}  // namespace gb
