// trigger_script_m60.cpp: the row of trigger_script_m60.
#include "weapons/models/trigger_script_m60.h"

#include "weapons/models/bullets_m60.h"
#include "weapons/models/clip_script_m60.h"
#include "weapons/models/reload_script_m60.h"

namespace gb {

// Describes a trigger with neither a safety nor single-shot flags, leaving the chambered flag,
// magazine and round count as the state it is given. Fire::after_first relies on pressed to tell
// the first tick of a press from later ones. The bolt clip rel_panel runs at 4 and returns at -2.
constinit const TriggerRow trigger_script_m60::kRow = {
    .P = &P,
    .pressed = &pressed,
    .cocked = &reload_script_m60::OnceReloaded,
    .magazine = &clip_script_m60::clip,
    .count = &bullets_m60::Bullets,
    .slide_target = "rel_panel",
    .fireRate = 0.12f,
    .recoil = "m60_recoil",
    .recoil_out = 2.3f,
    .recoil_delay = 0.1f,
    .recoil_return = -1,
    .shell_sound_delay = 1.3f,
    .eject_delay = 0.022f,
    .pull_speed = 3,
    .release_speed = -2.5f,
    .fire = TriggerRow::Fire::after_first,
    .feedback = TriggerRow::Feedback::per_condition,
    .sound = TriggerRow::Sound::restart,
    .pitch = 1.8f,
    .slide = TriggerRow::Slide::cross_fade,
    .slide_back = "rel_panel",
    .slide_speed = 4,
    .slide_return = -2,
};

}  // namespace gb
