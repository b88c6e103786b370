// trigger_script_kriss.cpp: the row of trigger_script_kriss.
#include "weapons/models/trigger_script_kriss.h"

#include "weapons/models/bullets_kriss.h"
#include "weapons/models/clip_script_kriss.h"
#include "weapons/models/lock_script_kriss.h"
#include "weapons/models/lock_script_kriss_2.h"
#include "weapons/models/reload_script_kriss.h"

namespace gb {

// Fires by the burst selector instead of by the row's fire rate. The row picks Fire::member, which
// goes with the fire_tick override below; that starts one shot, a two-shot routine or a loop, each
// going through Pucaj(). The loop and released() share rafal3, which the release clears to end the
// burst.
constinit const TriggerRow trigger_script_kriss::kRow = {
    .P = &P,
    .pressed = &pressed,
    .cocked = &reload_script_kriss::OnceReloaded,
    .magazine = &clip_script_kriss::clip,
    .count = &bullets_kriss::Bullets,
    .safe = &lock_script_kriss::lock_locked,
    .slide_target = "rel_button",
    .fireRate = 0.12f,
    .recoil = "kriss_recoil",
    .recoil_out = 2.5f,
    .recoil_delay = 0.09f,
    .recoil_return = -0.9f,
    .shell_sound_delay = 0.8f,
    .eject_delay = 0.022f,
    .pull_speed = 2,
    .release_speed = -2,
    .shot_clip = TriggerRow::ShotClip::none,
    .fire = TriggerRow::Fire::member,
    .feedback = TriggerRow::Feedback::per_condition,
    .sound = TriggerRow::Sound::restart,
    .pitch = 0.99f,
    .slide = TriggerRow::Slide::messages,
    .slide_back = "rel_panel_backX3",
    .slide_fwd = "rel_panel_fwd",
    .second_effects = true,
};

// A burst is 0.1 s a shot whatever the fire rate.
constexpr float kBurstGap = 0.1f;

void trigger_script_kriss::fire_tick() {
  if (opalio_single_ne_pucaj_vise) return;
  opalio_single_ne_pucaj_vise = true;
  // Positions two and round both give the two-shot burst; with no position set, the tick fires
  // nothing.
  if (lock_script_kriss_2::one) {
    Pucaj();
  } else if (lock_script_kriss_2::two || lock_script_kriss_2::round) {
    start_routine(rafal2());
  } else if (lock_script_kriss_2::auto_) {
    // Set before the routine starts, since rafal13 tests it first and would otherwise end without
    // a shot.
    rafal3 = true;
    start_routine(rafal13());
  }
}

scene::Routine trigger_script_kriss::rafal2() {
  Pucaj();
  co_await scene::wait_seconds(kBurstGap);
  Pucaj();
  co_await scene::wait_seconds(kBurstGap);
}

scene::Routine trigger_script_kriss::rafal13() {
  // Tested after each wait: a release at 0.25 s follows attempts at about 0, 0.1 and 0.2 s, and
  // the wake near 0.3 s ends the loop.
  while (rafal3) {
    Pucaj();
    co_await scene::wait_seconds(kBurstGap);
  }
}

}  // namespace gb
