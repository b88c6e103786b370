// trigger_script_tomp.cpp: the row of trigger_script_tomp.
#include "weapons/models/trigger_script_tomp.h"

#include "weapons/models/bulletStomp.h"
#include "weapons/models/reload_script_tomp.h"
#include "weapons/generic/generic_parts.h"

namespace gb {

// Supplies the trigger's settings and replaces the shell routine with one that also moves the
// bolt. The row sets no slide style; WaitShells reads the clip, both speeds and the first delay
// from it, so tuning those values changes the motion below.
constinit const TriggerRow trigger_script_tomp::kRow = {
    .P = &P,
    .pressed = &pressed,
    .cocked = &reload_script_tomp::OnceReloaded,
    .count = &bulletStomp::Bullets,
    .slide_target = "rel_button",
    .fireRate = 0.12f,
    .recoil = "Tompson_recoil",
    .recoil_out = 2.7f,
    .recoil_delay = 0.08f,
    .recoil_return = -0.9f,
    .shell_sound_delay = 1.3f,
    .eject_delay = 0.022f,
    .pull_speed = 2,
    .release_speed = -2,
    .fire = TriggerRow::Fire::every_tick,
    .feedback = TriggerRow::Feedback::always,
    .sound = TriggerRow::Sound::restart,
    .slide_back = "rel_part_fwd",
    .slide_speed = 4,
    .slide_return = -1,
};

scene::Routine trigger_script_tomp::WaitShells() {
  co_await scene::wait_seconds(row().eject_delay);
  scene::AnimationPlayer* bolt = slide_player();
  generic::play_back(bolt, row().slide_back, row().slide_speed);
  // With the row's 0.022 s delay, the case leaves about 0.052 s after the start and the bolt
  // returns at about 0.122 s.
  co_await scene::wait_seconds(0.03f);
  hide_dummy_shell();
  ShellsAnim();
  co_await scene::wait_seconds(0.07f);
  // The player is fetched again rather than kept across the waits, during which it could have
  // changed.
  generic::play_forward(slide_player(), row().slide_back, row().slide_return);
}

}  // namespace gb
