// trigger_script_vul.cpp: the row of trigger_script_vul.
#include "weapons/models/trigger_script_vul.h"

#include "weapons/models/bullets_vul.h"
#include "weapons/models/clip_script_vul.h"
#include "weapons/models/lock_script_vul.h"
#include "weapons/models/vulcan_cyl.h"

namespace gb {

// Sets up fire on every tick with no chambered flag and no slide, since this gun has neither
// handle nor bolt entries. The step entry links it to the barrels: vulcan_cyl compares pozicija
// with the last value it saw, then whirrs and turns.
constinit const TriggerRow trigger_script_vul::kRow = {
    .P = &P,
    .pressed = &pressed,
    .magazine = &clip_script_vul::clip,
    .count = &bullets_vul::Bullets,
    .safe = &lock_script_vul::lock_locked,
    .step = &vulcan_cyl::pozicija,
    .fireRate = 0.15f,
    .recoil = "Vulcan_recoil",
    .recoil_out = 1.5f,
    .recoil_delay = 0.12f,
    .recoil_return = -1,
    .shell_sound_delay = 1.3f,
    .eject_delay = 0.022f,
    .pull_speed = 2,
    .release_speed = -2,
    .fire = TriggerRow::Fire::every_tick,
    .feedback = TriggerRow::Feedback::per_condition,
    .sound = TriggerRow::Sound::relay,
};

}  // namespace gb
