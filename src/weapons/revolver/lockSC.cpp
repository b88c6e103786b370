// lockSC.cpp: opening and closing the cylinder, the advertisement pacing and the ejector hint.
#include "weapons/revolver/lockSC.h"

#include "scene/log.h"
#include "scene/object.h"
#include "scene/resources.h"
#include "scene/world.h"
#include "stage/main_init.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/revolver/DragObjRev.h"
#include "weapons/revolver/cylinder_angle.h"
#include "weapons/revolver/guncontrol.h"
#include "weapons/revolver/gunempty.h"

namespace gb {

namespace {
// Swings the cylinder out and back, with the static locktrig deciding which of the two a press
// does. LockState is the common entry for the touch and the button message; it calls open at once,
// but close only when cylinder_busy finds neither a loading nor the ejector at work. Both
// directions also move guncontrol::metakid by one kStep and play the animations of the latch
// variant chosen by the three flags. Opening starts NeedHelp, which shows a hint after a short
// wait unless close stops it first.
constexpr float kHintDelay = 0.5f;
}

void lockSC::on_start() {
  // The flags are added as 0 or 1, so any sum but 1 is a wrong setup. It is only logged: with
  // several set, open and close take the first of lockColt, lockSlide and lockRotate; with none,
  // neither changes locktrig.
  if (int(lockRotate) + int(lockSlide) + int(lockColt) != 1)
    scene::log().error("lockSC.variant", "lockSC on \"" + object().path() +
                                             "\": set exactly one of lockRotate, lockSlide and lockColt");
  rotate = locktrig = prstDole = false;
  stopHelp = false;
  P = 0;
  chambertrig = 0;
  if (BurenceZat) BurenceZat->play();
  lockanime = object().get<scene::Animator>();
  scene::GameObject* ch = chamberObj.get();
  anime = ch ? ch->get<scene::Animator>() : nullptr;
  player = world().find(kHintParent);
  if (!lockColt) generic::play_state(anime.get(), "chamberstop");
}

void lockSC::on_press() { LockState(); }

void lockSC::on_release() { prstDole = false; }

void lockSC::LockState() {
  // Set for both directions, even when a busy cylinder ignores the close; trigerscript::on_hover
  // starts no pull while it is set.
  prstDole = true;
  if (!locktrig)
    open();
  else if (!cylinder_busy(world()))
    close();
}

bool lockSC::cylinder_busy(scene::World& w) {
  if (DragObjRev::animRun) return true;
  // animRun is a member of the ejector script and not a static, so the script has to be looked up;
  // a scene without one counts as not busy.
  const gunempty* rod = w.find_script<gunempty>();
  return rod && rod->animRun;
}

void lockSC::open() {
  // Stopping the earlier routine first leaves at most one hint waiting.
  stop_routine(help_);
  help_ = start_routine(NeedHelp());
  if (BurenceOtv) BurenceOtv->play();
  // The test is strict: with a limit of 23, the first opening after the 24th shot asks, and the
  // count starts again from 0.
  if (guncontrol::NoOfShots > kShotsPerAdvert) {
    main_init::SarzerReklama();
    guncontrol::NoOfShots = 0;
  }
  // One step back, undone by the step forward in close; an angle of exactly kStep stays, so it
  // does not reach 0 here.
  if (guncontrol::metakid != revolver::kStep) guncontrol::metakid -= revolver::kStep;
  chambertrig = 1;
  if (lockColt) {
    locktrig = true;
    generic::play_state(anime.get(), "chamberstart");
    generic::play_state(lockanime.get(), "lockcolt");
  } else if (lockSlide) {
    if (guncontrol::P > kSlideShotsPerAdvert) {
      main_init::SarzerReklama();
      guncontrol::P = 0;
    }
    locktrig = true;
    generic::play_state(lockanime.get(), "lockstart");
    generic::play_state(anime.get(), "chamberstop");
  } else if (lockRotate) {
    locktrig = true;
    generic::play_state(anime.get(), "chamberstart");
    generic::play_state(lockanime.get(), "lockrotate");
    rotate = true;
  }
}

void lockSC::close() {
  stop_routine(help_);
  if (BurenceZat) BurenceZat->play();
  // From last_angle(6) upwards the angle wraps round to kStep instead of stepping past the last
  // chamber.
  guncontrol::metakid =
      guncontrol::metakid >= revolver::last_angle(6) ? revolver::kStep : guncontrol::metakid + revolver::kStep;
  chambertrig = 0;
  if (lockColt) {
    generic::play_state(anime.get(), "chamberBack");
    generic::play_state(lockanime.get(), "lockcoltidle");
    locktrig = false;
  } else if (lockSlide) {
    generic::play_state(lockanime.get(), "lockstop");
    locktrig = false;
  } else if (lockRotate) {
    generic::play_state(anime.get(), "chamberstop");
    generic::play_state(lockanime.get(), "lockrotatestop");
    locktrig = false;
    rotate = false;
  }
}

scene::Routine lockSC::NeedHelp() {
  if (guncontrol::metakint <= 0 || stopHelp) co_return;
  co_await scene::wait_seconds(kHintDelay);
  scene::World& w = world();
  scene::GameObject* parent = player.get();
  // The parent found in on_start may have been missing then or be gone by now, so it is looked up
  // by name once more.
  if (!parent) parent = w.find(kHintParent);
  scene::TemplatePtr hint = w.resources().load_template(kHintResource);
  if (!parent || !hint) co_return;
  scene::GameObject& copy = w.instantiate(hint, parent);
  copy.set_local_position({helpPosition.x, helpPosition.y, 0});
  copy.set_local_rotation(scene::Quat::identity());
  // Only a hint really created is counted, as the early returns come before this. The third one
  // sets stopHelp, and later openings return at the top.
  if (++P >= kHintsPerRevolver) stopHelp = true;
}

}  // namespace gb
