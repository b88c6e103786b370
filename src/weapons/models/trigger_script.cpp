// trigger_script.cpp: the row of trigger_script.
#include "weapons/models/trigger_script.h"

#include "weapons/models/bulletSS.h"
#include "weapons/models/clip_script.h"
#include "weapons/models/lock_script.h"
#include "weapons/models/reload_script.h"

namespace gb {

// Describes a selector-fired trigger whose lever, handle, magazine and round count are statics
// that trigger_script_g36c's row points to as well, so a change to them reaches both guns. Only P
// and pressed belong to this class. One clip, rel_panel, serves the bolt both ways: speed 5 back
// and -1.5 for the return.
constinit const TriggerRow trigger_script::kRow = {
    .P = &P,
    .pressed = &pressed,
    .cocked = &reload_script::OnceReloaded,
    .magazine = &clip_script::clip,
    .count = &bulletSS::Bullets,
    .safe = &lock_script::lock_locked,
    .single = {&lock_script::lock_semi, &lock_script::lock_round},
    .slide_target = "rel_panel",
    .fireRate = 0.12f,
    .recoil = "remington_recoil",
    .recoil_out = 2.3f,
    .recoil_delay = 0.09f,
    .recoil_return = -1,
    .shell_sound_delay = 1.3f,
    .eject_delay = 0.032f,
    .pull_speed = 3,
    .release_speed = -3,
    .fire = TriggerRow::Fire::selector,
    .feedback = TriggerRow::Feedback::per_condition,
    .sound = TriggerRow::Sound::restart,
    .pitch = 1.5f,
    .slide = TriggerRow::Slide::cross_fade,
    .slide_back = "rel_panel",
    .slide_speed = 5,
    .slide_return = -1.5f,
};

}  // namespace gb
