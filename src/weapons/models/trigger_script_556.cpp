// trigger_script_556.cpp: the row of trigger_script_556.
#include "weapons/models/trigger_script_556.h"

#include "weapons/models/bullets_s556.h"
#include "weapons/models/clip_script_556.h"
#include "weapons/models/lock_script_556.h"
#include "weapons/models/reload_script_556.h"

namespace gb {

// Sets up fire on every tick, gated by the chambered flag, magazine, round count and safety, with
// no single-shot flags given. The safety flag is shared with trigger_script_m40, so changing its
// meaning affects that gun too. The handle moves by two separate names, back and forward, and so
// the row carries no slide speeds.
constinit const TriggerRow trigger_script_556::kRow = {
    .P = &P,
    .pressed = &pressed,
    .cocked = &reload_script_556::OnceReloaded,
    .magazine = &clip_script_556::clip,
    .count = &bullets_s556::Bullets,
    .safe = &lock_script_556::lock_locked,
    .slide_target = "rel_button",
    .fireRate = 0.12f,
    .recoil = "Sig_556_recoil",
    .recoil_out = 2.3f,
    .recoil_delay = 0.1f,
    .recoil_return = -1,
    .shell_sound_delay = 1.3f,
    .eject_delay = 0.038f,
    .pull_speed = 2,
    .release_speed = -2,
    .fire = TriggerRow::Fire::every_tick,
    .feedback = TriggerRow::Feedback::per_condition,
    .sound = TriggerRow::Sound::restart,
    .slide = TriggerRow::Slide::messages,
    .slide_back = "rel_part_backX4",
    .slide_fwd = "rel_part_fwd",
};

}  // namespace gb
