// lock_script_vul.cpp: switching the rotary gun on and off, and the barrel
// steps of its spin and coast.
#include "weapons/models/lock_script_vul.h"

#include "scene/world.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/models/vulcan_cyl.h"

namespace gb {

// Runs the rotary gun's switch as a chain of routines. A press flips paliBool and calls
// start_mode, which restarts Mode; that sets the two shared flags and hands over to Radi or
// neRadi, which advance the counter vulcan_cyl::pozicija and set its blend.
void lock_script_vul::describe(scene::ScriptClass<lock_script_vul>& c) {
  c.field("start_gun", &lock_script_vul::start_gun)
      .field("minigun_end", &lock_script_vul::minigun_end)
      .statics([] {
        lock_locked = true;
        lock_auto = false;
      });
}

void lock_script_vul::on_enable() {
  anim_ = object().get<scene::AnimationPlayer>();
  aud_ = object().get<scene::AudioSource>();
  // A switch shown again while on spins up again.
  if (paliBool) start_mode();
}

void lock_script_vul::on_start() {
  lock_locked = true;
  lock_auto = false;
  paliBool = false;
}

void lock_script_vul::on_press() {
  paliBool = !paliBool;
  start_mode();
  generic::one_shot(aud_.get(), start_gun);
}

void lock_script_vul::start_mode() {
  stop_all_routines();
  // Both ids named routines that were just stopped, so they are cleared before Mode stores new
  // ones.
  radi_ = ne_radi_ = {};
  start_routine(Mode());
}

scene::Routine lock_script_vul::Mode() {
  if (paliBool) {
    // The flags change before the spin-up wait, so readers see the gun as on 0.3 s before Radi
    // starts.
    lock_locked = false;
    lock_auto = true;
    generic::play(anim_.get(), "locked_auto");
    co_await scene::wait_seconds(kSpinUp);
    radi_ = start_routine(Radi());
    stop_routine(ne_radi_);
  } else {
    generic::one_shot(aud_.get(), minigun_end);
    lock_locked = true;
    lock_auto = false;
    generic::play(anim_.get(), "auto_locked");
    ne_radi_ = start_routine(neRadi());
  }
}

scene::Routine lock_script_vul::Radi() {
  while (paliBool) {
    // Waiting first puts the first step about 0.42 s after the press: 0.3 plus 0.12.
    co_await scene::wait_seconds(kStep);
    vulcan_cyl::rotateFloat = kRunBlend;
    ++vulcan_cyl::pozicija;
  }
}

scene::Routine lock_script_vul::neRadi() {
  vulcan_cyl::rotateFloat = kCoastBlend;
  for (int i = 0; i < kCoastSteps; ++i) {
    ++vulcan_cyl::pozicija;
    co_await scene::wait_seconds(kCoastStep);
  }
}

}  // namespace gb
