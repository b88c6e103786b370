// backtriger.cpp: cocking and lowering the revolver's hammer by hand.
#include "weapons/revolver/backtriger.h"

#include "scene/object.h"
#include "scene/world.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/revolver/chamber3d.h"
#include "weapons/revolver/cylinder_angle.h"
#include "weapons/revolver/guncontrol.h"
#include "weapons/revolver/lockSC.h"
#include "weapons/revolver/revolver_parts.h"
#include "weapons/revolver/trigerscript.h"

namespace gb {

void backtriger::on_start() {
  prstDole = backtrig1 = cock = false;
  anim_ = object().get<scene::Animator>();
  indicator_ = world().find(trigerscript::kIndicatorName);
}

void backtriger::on_press() {
  prstDole = true;
  // chamber3d::dragbarell() checks this flag before each step and ends, so a running spin cannot
  // turn the cylinder on from the cocked chamber.
  chamber3d::spinTap = false;
  scene::World& w = world();
  generic::play_state(anim_.get(), "orozCock");
  revolver::play_on(w, kTriggerGraphicName, "triggerDoPola");
  generic::show_sprite(indicator_, true);
  if (backtrig1) return;
  if (!cock) {
    revolver::play_at(BTrigerAudio.get(), 1);
    cock = true;
    // Only a closed cylinder turns. With six chambers, 60 goes round to 360. As `cock` stays set,
    // a second press does not turn it again.
    if (!lockSC::locktrig) guncontrol::metakid = revolver::back_one(guncontrol::metakid, guncontrol::bulletnumber);
  } else if (Colt) {
    // Replaces the cocking state started at the top of this press.
    generic::play_state(anim_.get(), "orozDecock");
    cock = false;
    if (BTrigerAudioRel) BTrigerAudioRel->play();
    backtrig1 = false;
    revolver::play_on(w, kTriggerGraphicName, "triggerOdPola");
  }
}

void backtriger::on_release() {
  // Only the hammer's picture returns: `cock` stays true, so the cylinder keeps its place for the
  // next pull.
  if (!Colt) start_routine(DeCock());
  prstDole = false;
}

scene::Routine backtriger::DeCock() {
  co_await scene::wait_seconds(kSpringBack);
  // A shot within the 0.06 s clears `cock` in guncontrol::metakminus(), and then there is nothing
  // left to lower.
  if (!cock) co_return;
  generic::play_state(anim_.get(), "orozDecock");
  if (BTrigerAudioRel) BTrigerAudioRel->play();
  backtrig1 = false;
}

}  // namespace gb
