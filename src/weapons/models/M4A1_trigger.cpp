// M4A1_trigger.cpp: the row of M4A1_trigger.
#include "weapons/models/M4A1_trigger.h"

#include "weapons/models/M4A1_bullets.h"
#include "weapons/models/M4A1_clip_script.h"
#include "weapons/models/M4A1_lock.h"
#include "weapons/models/M4A1_panel_open_closed.h"
#include "weapons/models/M4A1_reload_script.h"

namespace gb {

// Tells model_trigger which flags and count to work on and how a shot moves and sounds. The cocked
// flag is the one M4A1_reload_script sets when its handle is let go on a loaded magazine, and the
// cover flag is the one its on_press tests, so handle and trigger act on the same state. The
// counter message, the carrier name and the two panel clips repeat strings used by that handle, so
// a rename must reach both.
constinit const TriggerRow M4A1_trigger::kRow = {
    .P = &P,
    .pressed = &pressed,
    .cocked = &M4A1_reload_script::M4A1_OnceReloaded,
    .magazine = &M4A1_clip_script::M4A1_clip,
    .count = &M4A1_bullets::Bullets_M4A1,
    .safe = &M4A1_lock::M4A1_locked,
    .open = &M4A1_panel_open_closed::M4A1_panel_opened,
    .counter_object = "M4A1_gui_bullets",
    .decrement = "dec_bulets_m4a1",
    .slide_target = "M4A1_022_reload_part",
    .fireRate = 0.15f,
    .recoil = "M4A1_recoil_back",
    .recoil_out = 2.1f,
    .recoil_delay = 0.1f,
    .recoil_return = -1,
    .shell_sound_delay = 1.0f,
    .eject_delay = 0.022f,
    .pull_clip = "M4A1_trigger_back",
    .release_clip = "M4A1_trigger_fwd",
    .shot_clip = TriggerRow::ShotClip::none,
    .fire = TriggerRow::Fire::every_tick,
    .feedback = TriggerRow::Feedback::after_attempt,
    .sound = TriggerRow::Sound::restart,
    .slide = TriggerRow::Slide::clips,
    .slide_back = "M4A1_reload_panel_back",
    .slide_fwd = "M4A1_reload_panel_fwd",
    .second_effects = true,
    .clip_every_call = true,
};

}  // namespace gb
