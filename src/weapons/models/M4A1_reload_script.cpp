// M4A1_reload_script.cpp: the row of M4A1_reload_script, and its pull and
// release.
#include "weapons/models/M4A1_reload_script.h"

#include "weapons/generic/generic_parts.h"
#include "weapons/models/M4A1_bullets.h"
#include "weapons/models/M4A1_clip_script.h"
#include "weapons/models/M4A1_panel_open_closed.h"

namespace gb {

// Ties the carbine's charging handle to its shared state: kRow gives model_handle the addresses of
// the two static flags, while on_press and on_release carry out the pull and the let-go. A pull
// sets M4A1_reloaded, and a release chambers a round only when it finds that flag set.
constinit const HandleRow M4A1_reload_script::kRow = {
    .reloaded = &M4A1_reloaded,
    .OnceReloaded = &M4A1_OnceReloaded,
    .counter_object = "M4A1_gui_bullets",
    .decrement = "dec_bulets_m4a1",
    .handle_object = "M4A1_022_reload_button",
    .handle_clip = "M4A1_reload_button_back",
    .handle_fwd_clip = "M4A1_reload_button_fwd",
    .press_float = 0.11f,
    .press_rotate = 1.4f,
    .release_float = 0.09f,
    .eject_delay = 0.012f,
};

void M4A1_reload_script::on_press() {
  generic::tilt(kRow.press_rotate, kRow.press_float);
  // A second press before the release only tilts, so one pull cannot throw out two rounds.
  if (M4A1_reloaded) return;
  back();
  sound(Gun_Reload_Back);
  // Set before the port test, so on_release still sends the handle forward when no round came out.
  M4A1_reloaded = true;
  // The chambered round comes out only through an open port.
  if (!M4A1_OnceReloaded || !M4A1_panel_open_closed::M4A1_panel_opened || M4A1_bullets::Bullets_M4A1 <= 0) return;
  start_routine(WaitCaure());
  start_routine(Bullets_Fall());
  scene::World& w = world();
  // The count is not changed directly here: the counter object gets a message, sent only with a
  // count above 0.
  w.send_message(kRow.counter_object, kRow.decrement);
  scene::AnimationPlayer* carrier = generic::part<scene::AnimationPlayer>(w, kCarrierName);
  generic::play(carrier, "M4A1_reload_panel_back");
  generic::play(carrier, "M4A1_reload_panel_fwd");
}

void M4A1_reload_script::on_release() {
  generic::tilt(0, kRow.release_float);
  // A release with no pull before it does nothing beyond the tilt.
  if (!M4A1_reloaded) return;
  forward();
  sound(Gun_Reload_Fwd);
  M4A1_reloaded = false;
  // Cocked when let go onto a loaded magazine.
  if (!M4A1_clip_script::M4A1_clip || M4A1_bullets::Bullets_M4A1 <= 0) return;
  forward();
  sound(Gun_Reload_Fwd);
  M4A1_OnceReloaded = true;
}

}  // namespace gb
