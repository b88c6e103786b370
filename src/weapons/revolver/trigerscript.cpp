// trigerscript.cpp: double- and single-action pulls of the revolver's trigger.
#include "weapons/revolver/trigerscript.h"

#include "scene/input.h"
#include "scene/object.h"
#include "scene/world.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/revolver/DragObjRev.h"
#include "weapons/revolver/backtriger.h"
#include "weapons/revolver/chamber3d.h"
#include "weapons/revolver/cylinder_angle.h"
#include "weapons/revolver/guncontrol.h"
#include "weapons/revolver/lockSC.h"
#include "weapons/revolver/revolver_parts.h"

namespace gb {

// Turns a touch or a held press on the trigger into a pull, and the pull into a shot request.
// on_press and on_hover both lead to Pucaj, which plays the trigger's part and starts triggerWait;
// that routine waits for the hammer and then sets guncontrol::metakminustrig. The flag pressed
// keeps a held press from pulling again until on_release clears it, and backtriger::cock decides
// between the long and the short pull.
void trigerscript::on_start() {
  pressed = false;
  scene::GameObject* t = triggerObj.get();
  anim_ = t ? t->get<scene::Animator>() : nullptr;
  RecoilOn = false;
  scene::World& w = world();
  indicator_ = w.find(kIndicatorName);
  cockInd_ = w.find(kCockIndName);
}

void trigerscript::on_hover() {
  scene::World& w = world();
  if (!w.input().pointer_held() || w.time().time <= nextFire) return;
  if (DragObjRev::prstDole || chamber3d::prstDole || backtriger::prstDole || lockSC::prstDole) return;
  // Moved on before pressed is tested, so ticks that do not pull count too: a tick at 10.0 s with
  // fireRate 2.1 lets the next one through only after 12.1 s.
  nextFire = w.time().time + fireRate;
  if (!pressed) Pucaj();
}

void trigerscript::on_press() {
  if (!chamber3d::prstDole) Pucaj();
}

void trigerscript::on_release() {
  generic::play_state(anim_.get(), "triggeriddle");
  if (TrigerAudioRelease) TrigerAudioRelease->play();
  pressed = false;
  generic::show_sprite(indicator_, false);
  if (scene::GameObject* c = cockInd_.get()) c->set_local_position({});
}

void trigerscript::Pucaj() {
  pressed = true;
  chamber3d::spinTap = false;
  // Must stay ahead of the line that sets backtrig1: triggerWait turns the cylinder only while
  // that flag is clear, so setting it first would stop the turn.
  start_routine(triggerWait());
  backtriger::backtrig1 = true;
  generic::show_sprite(indicator_, true);
  // Single action: the hammer is already back, so the hammer animation and the cocking sound are
  // left out. The shot request is already on its way through triggerWait.
  if (backtriger::cock) {
    generic::play_state(anim_.get(), "triggerDoKraja");
    return;
  }
  generic::play_state(anim_.get(), "triggeranim");
  if (Colt) revolver::play_on(world(), kColtHammerName, "orozCock");
  if (TrigerAudioCock) TrigerAudioCock->play();
}

scene::Routine trigerscript::triggerWait() {
  // The cylinder turns only with the hammer down, the cylinder closed and no earlier pull still
  // waiting for its hammer to fall.
  if (!backtriger::cock && !lockSC::locktrig && !backtriger::backtrig1)
    guncontrol::metakid = revolver::back_one(guncontrol::metakid, guncontrol::bulletnumber);
  if (scene::GameObject* c = cockInd_.get()) c->set_local_position({0, kCockIndLift, 0});
  co_await scene::wait_seconds(kHammerFall);
  if (Colt) revolver::play_on(world(), kColtHammerName, "orozDecockF");
  co_await scene::wait_seconds(kShotAfterFall);
  backtriger::backtrig1 = false;
  guncontrol::metakminustrig = true;
  // RecoilOn goes up together with the request, 0.04 + 0.02 = 0.06 s after the pull, and comes
  // down at 0.21 s.
  RecoilOn = true;
  co_await scene::wait_seconds(kRecoilSeconds);
  RecoilOn = false;
}

void trigerscript::eff() {
  if (ClipEffects)
    revolver::muzzle_smoke(Smoke.get());
  else
    revolver::muzzle_effects(*this, FlashSprites, Smoke.get());
}

}  // namespace gb
