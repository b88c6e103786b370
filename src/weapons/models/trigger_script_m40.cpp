// trigger_script_m40.cpp: the row of trigger_script_m40.
#include "weapons/models/trigger_script_m40.h"

#include "weapons/models/bullets_m40.h"
#include "weapons/models/lock_script_556.h"
#include "weapons/models/reload_script_m40.h"

namespace gb {

// Configures fire on every tick for a gun whose row names no magazine flag, only a chambered flag,
// a round count and a safety. That safety belongs to lock_script_556, so it is one static shared
// with the 556 trigger. The bolt uses the clip rel_panel both ways, at 4.4 and then -2.
constinit const TriggerRow trigger_script_m40::kRow = {
    .P = &P,
    .pressed = &pressed,
    .cocked = &reload_script_m40::OnceReloaded,
    .count = &bullets_m40::Bullets,
    .safe = &lock_script_556::lock_locked,
    .slide_target = "rel_panel",
    .fireRate = 0.12f,
    .recoil = "M40_Smajser_recoil",
    .recoil_out = 2.3f,
    .recoil_delay = 0.07f,
    .recoil_return = -1.2f,
    .shell_sound_delay = 1.3f,
    .eject_delay = 0.033f,
    .pull_speed = 2,
    .release_speed = -2,
    .fire = TriggerRow::Fire::every_tick,
    .feedback = TriggerRow::Feedback::always,
    .sound = TriggerRow::Sound::restart,
    .pitch = 1.2f,
    .slide = TriggerRow::Slide::cross_fade,
    .slide_back = "rel_panel",
    .slide_speed = 4.4f,
    .slide_return = -2,
    .second_effects = true,
};

}  // namespace gb
