// trigger_script_g36c.cpp: the row of trigger_script_g36c.
#include "weapons/models/trigger_script_g36c.h"

#include "weapons/models/bulletSS.h"
#include "weapons/models/clip_script.h"
#include "weapons/models/lock_script.h"
#include "weapons/models/reload_script.h"

namespace gb {

// Points at the same lever, handle, magazine and round count as trigger_script, while keeping its
// own P and pressed. What sets this gun apart is in the values: fireRate 0.15 against 0.12,
// feedback set to always, no pitch entry, and a bolt return at -2. Renaming or resetting a shared
// static must take both rows into account.
constinit const TriggerRow trigger_script_g36c::kRow = {
    .P = &P,
    .pressed = &pressed,
    .cocked = &reload_script::OnceReloaded,
    .magazine = &clip_script::clip,
    .count = &bulletSS::Bullets,
    .safe = &lock_script::lock_locked,
    .single = {&lock_script::lock_semi, &lock_script::lock_round},
    .slide_target = "rel_panel",
    .fireRate = 0.15f,
    .recoil = "HK_G36C_recoil",
    .recoil_out = 2.1f,
    .recoil_delay = 0.09f,
    .recoil_return = -1,
    .shell_sound_delay = 1.3f,
    .eject_delay = 0.03f,
    .pull_speed = 2,
    .release_speed = -2,
    .fire = TriggerRow::Fire::selector,
    .feedback = TriggerRow::Feedback::always,
    .sound = TriggerRow::Sound::restart,
    .slide = TriggerRow::Slide::cross_fade,
    .slide_back = "rel_panel",
    .slide_speed = 5,
    .slide_return = -2,
    .second_effects = true,
};

}  // namespace gb
