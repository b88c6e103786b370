// sp_reload_right_script.cpp: the pump's strokes and the ejection of the
// chambered shell.
#include "weapons/pump/sp_reload_right_script.h"

#include "scene/world.h"
#include "stage/main_init.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/pump/pump_parts.h"
#include "weapons/pump/sp_clip_button.h"
#include "weapons/pump/sp_trigger.h"
#include "weapons/pump/spas_bullets.h"

namespace gb {

namespace {
constexpr float kEjectDelay = 0.145f;
constexpr float kLandingDelay = 1.3f;
}  // namespace

void sp_reload_right_script::on_enable() {
  scene::World& w = world();
  Meci = generic::part<scene::ParticleEmitter>(w, "Meci");
  Caure = generic::part<scene::ParticleEmitter>(w, "Caure");
  Metak11 = w.find("Metak11");
  Caura11 = w.find("Caura11");
  generic::show_sprite(Metak11, false);
  generic::show_sprite(Caura11, false);
  anim = object().get<scene::AnimationPlayer>();
  left = generic::part<scene::AnimationPlayer>(w, pump::kPumpLeft);
  aud = object().get<scene::AudioSource>();
}

// The flags are shared by every copy of the shotgun: one left with its pump
// back would make the new one's first stroke a forward stroke.
void sp_reload_right_script::on_start() { reload_part_back_sp = sp_OnceReloaded = sp_reloaded = false; }

void sp_reload_right_script::on_press() {
  if (sp_trigger::P >= kAdvertEvery) {
    main_init::SarzerReklama();
    sp_trigger::P = 0;
  }
  if (!reload_part_back_sp)
    back_stroke();
  else
    forward_stroke();
}

void sp_reload_right_script::back_clips() {
  generic::play_back(anim.get(), "sp_reload_part_right_back", 1);
  generic::play(left.get(), "sp_reload_part_left_back");
}

void sp_reload_right_script::back_stroke() {
  generic::tilt(1.7f, 0.15f);
  back_clips();
  generic::one_shot(aud.get(), Gun_Reload_Back);
  if (sp_clip_button::sp_clip) sp_reloaded = true;
  reload_part_back_sp = true;
  if (sp_trigger::sp_clicked && !sp_OnceReloaded) {
    // The last shell was fired: its hull still comes out.
    start_routine(eject(false));
    back_clips();
    generic::one_shot(aud.get(), Gun_Reload_Back);
    sp_trigger::sp_clicked = false;
  } else if (sp_OnceReloaded && spas_bullets::Bullets_SP > 0) {
    generic::show_sprite(Metak11, true);
    const bool live = !sp_trigger::sp_clicked;
    if (live)
      if (spas_bullets* c = spas_bullets::on_stage(world())) c->dec_bulets_spas();
    start_routine(eject(live));
    back_clips();
    sp_trigger::sp_clicked = false;
  }
}

void sp_reload_right_script::forward_stroke() {
  generic::tilt(0, 0.11f);
  reload_part_back_sp = sp_reloaded = sp_trigger::sp_clicked = false;
  // With the count at 0 the counter clears this again on its next frame.
  sp_OnceReloaded = true;
  if (spas_bullets::Bullets_SP > 0) generic::show_sprite(Metak11, true);
  generic::play_forward(anim.get(), "sp_reload_part_right_back", -0.8f);
  generic::play(left.get(), "sp_reload_part_left_fwd");
  generic::one_shot(aud.get(), Gun_Reload_Fwd);
}

// A live shell or a spent hull leaves the port, and lands a moment later.
scene::Routine sp_reload_right_script::eject(bool live) {
  if (spas_bullets::Bullets_SP > 0) generic::show_sprite(Metak11, true);
  co_await scene::wait_seconds(kEjectDelay);
  if (live) {
    generic::emit(Meci.get(), 1);
    generic::show_sprite(Caura11, false);
    if (spas_bullets::Bullets_SP == 0) generic::show_sprite(Metak11, false);
  } else {
    generic::emit(Caure.get(), 1);
    generic::show_sprite(Metak11, false);
  }
  co_await scene::wait_seconds(kLandingDelay);
  scene::AudioSource* a = generic::part<scene::AudioSource>(world(), pump::kTrigger);
  generic::one_shot(a, live ? Bullets_Falls : Shells_falls);
}

}  // namespace gb
