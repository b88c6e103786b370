// gunempty.cpp: emptying the swung-out cylinder with the ejector rod.
#include "weapons/revolver/gunempty.h"

#include "scene/object.h"
#include "scene/world.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/revolver/DragObjRev.h"
#include "weapons/revolver/guncontrol.h"
#include "weapons/revolver/lockSC.h"

namespace gb {

namespace {
// Seconds after the push: the chambers start to clear, the rod's second
// sound, the rod's return; the first case and the first round land; then
// one every kDropStep.
constexpr float kClear = 0.22f, kRodAgain = 0.1f, kRodHeld = 1, kStarSettle = 0.15f;
constexpr float kFirstCase = 0.37f, kFirstRound = 0.25f, kDropStep = 0.15f;

// Chambers are numbered from 1, so the loop includes kMaxChambers itself. State 2 gives the cases
// for shellwait, state 1 the rounds for bulletwait.
int chambers_in(int st) {
  int n = 0;
  for (int k = 1; k <= guncontrol::kMaxChambers; ++k) n += guncontrol::state(k) == st;
  return n;
}
}  // namespace

void gunempty::on_start() {
  animRun = false;
  scene::GameObject* g = gunobj.get();
  scene::GameObject* e = emptyobj.get();
  anime = g ? g->get<scene::Animator>() : nullptr;
  anime2 = e ? e->get<scene::Animator>() : nullptr;
}

void gunempty::on_press() { ReloadBack(); }

void gunempty::ReloadBack() {
  if (!lockSC::locktrig || animRun || DragObjRev::animRun) {
    if (NijeSpusten) NijeSpusten->play();
    return;
  }
  guncontrol::emptytrig = true;
  animRun = true;
  generic::play_state(anime.get(), "gunanime");
  generic::play_state(anime2.get(), "emptyanim");
  world().prefs().flush();
  rod_sound();
  start_routine(gunwait());
  start_routine(shellwait());
  start_routine(bulletwait());
}

void gunempty::rod_sound() { generic::one_shot(object().get<scene::AudioSource>(), EjectingRodClip); }

scene::Routine gunempty::gunwait() {
  co_await scene::wait_seconds(kClear);
  guncontrol::emptytrig = false;
  // The cases and rounds leave the chambers.
  generic::emit(CaseDrop.get(), brojac);
  generic::emit(RoundDrop.get(), brojac2);
  co_await scene::wait_seconds(kRodAgain);
  rod_sound();
  co_await scene::wait_seconds(kRodHeld);
  generic::play_state(anime.get(), "gunanime stop");
  generic::play_state(anime2.get(), "emptyanim");
  guncontrol::metakint = 0;
  // Cleared for the next push, because shellwait and bulletwait add to these totals rather than
  // set them.
  brojac = brojac2 = 0;
  co_await scene::wait_seconds(kStarSettle);
  generic::play_state(anime2.get(), "emptystop");
  // The ejector is busy for 0.22 + 0.1 + 1 + 0.15 = 1.47 s. Until this line runs, another push is
  // refused and lockSC::cylinder_busy keeps the cylinder from closing.
  animRun = false;
}

scene::Routine gunempty::shellwait() {
  brojac += chambers_in(2);
  // A copy, since gunwait zeroes brojac at 1.32 s while a long row of cases can still be sounding:
  // a seventh would be heard at 0.37 + 7 * 0.15 = 1.42 s.
  const int n = brojac;
  co_await scene::wait_seconds(kFirstCase);
  for (int i = 0; i < n; ++i) {
    co_await scene::wait_seconds(kDropStep);
    if (scene::AudioSource* a = Prazni.get()) generic::one_shot(a, a->clip);
  }
}

scene::Routine gunempty::bulletwait() {
  brojac2 += chambers_in(1);
  const int n = brojac2;
  co_await scene::wait_seconds(kFirstRound);
  for (int i = 0; i < n; ++i) {
    // The step is waited out before each sound, so the first round is heard at 0.25 + 0.15 = 0.40
    // s and the second at 0.55 s.
    co_await scene::wait_seconds(kDropStep);
    generic::one_shot(object().get<scene::AudioSource>(), Puni);
  }
}

}  // namespace gb
