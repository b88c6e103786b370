// sipkaFlint.cpp: ramming the charge.
#include "weapons/muzzle/sipkaFlint.h"

#include <iterator>

#include "scene/animator.h"
#include "scene/world.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/muzzle/DragBall.h"
#include "weapons/muzzle/DragBarut.h"
#include "weapons/muzzle/rifleRotate.h"

namespace gb {

// Plays the ramming of the musket and records its result. A press is refused while the flask, the
// ball or the ramrod is busy; otherwise it starts the animation and a routine that walks a table
// of timed beats for sounds and for hiding the ball. The static flags tie it to its neighbours:
// rifleRotate and the trigger read them, and a shot clears rodRammed.
void sipkaFlint::on_enable() {
  animRun = false;
  rodAudio = object().get<scene::AudioSource>();
  generic::play_state(object().get<scene::Animator>(), "sipkaIdle");
  Zrno = world().find(kBallName);
  ZrnoSR = Zrno ? Zrno->get<scene::SpriteRenderer>() : nullptr;
}

void sipkaFlint::on_start() { rodRammed = animRun = prstDole = false; }

void sipkaFlint::sound(const scene::AudioClipPtr& clip) { generic::one_shot(rodAudio.get(), clip); }

void sipkaFlint::on_press() {
  // Set even if the press is then refused, because triggerFlint::on_hover ignores the pointer
  // while it is true.
  prstDole = true;
  if (animRun || DragBarut::animRun || DragBall::animRun) {
    sound(cekaj);
    return;
  }
  scene::Animator* a = object().get<scene::Animator>();
  if (sipkaOdvojena && !rifleRotate::musketRot) {
    sound(cekaj);
    generic::play_state(a, "sipkaIdle");
    world().send_message(DragBarut::kObjectName, "PozHelp");
    return;
  }
  generic::play_state(a, "sipkaAct");
  // Set at the press so that IskljuciZrno, called by the hide beat 1 s later, finds it true.
  // Without powder or ball the ramming still plays but leaves the flag as it was.
  if (DragBarut::powdered && DragBall::zrnoIn) rodRammed = true;
  start_routine(sipkaOdvojena ? zvuciTarvel() : zvuci());
  animRun = true;
}

void sipkaFlint::IskljuciZrno() {
  if (!rodRammed) return;
  // A ball that on_enable did not find is looked up once more here.
  if (!ZrnoSR) {
    Zrno = world().find(kBallName);
    ZrnoSR = Zrno ? Zrno->get<scene::SpriteRenderer>() : nullptr;
  }
  if (ZrnoSR) ZrnoSR->set_enabled(false);
}

// The ramming's sounds, as waits before each step (seconds from the previous
// one): drawn, the first stroke, the ball out of sight, strokes, put back.
enum class sipkaFlint::Step { first, ram, hide, back };
struct sipkaFlint::Beat {
  float wait;
  Step step;
};

namespace {
using Beat = sipkaFlint::Beat;
using Step = sipkaFlint::Step;
// Both tables add up to 2.48 s, here 0.65 + 0.35 + 0.03 + 0.4 + 1.05, so the two kinds of ramrod
// stay busy equally long.
constexpr Beat kAttached[] = {{0.65f, Step::ram}, {0.35f, Step::hide}, {0.03f, Step::ram}, {0.4f, Step::ram},
                              {1.05f, Step::back}};
constexpr Beat kDetached[] = {{0.65f, Step::first}, {0.35f, Step::hide}, {0.03f, Step::ram}, {0.4f, Step::ram},
                              {0.4f, Step::ram}, {0.65f, Step::back}};
}  // namespace

scene::Routine sipkaFlint::zvuci() { return ramming(kAttached, std::size(kAttached)); }
scene::Routine sipkaFlint::zvuciTarvel() { return ramming(kDetached, std::size(kDetached)); }

scene::Routine sipkaFlint::ramming(const Beat* beats, std::size_t count) {
  sound(izvlacenje);
  for (std::size_t i = 0; i < count; ++i) {
    const Beat& b = beats[i];
    co_await scene::wait_seconds(b.wait);
    switch (b.step) {
      case Step::first: sound(prvoNab); break;
      case Step::ram: sound(nabijanje); break;
      case Step::hide: IskljuciZrno(); break;
      // Within the routine only this beat clears animRun. A table without it would leave further
      // presses refused and keep rifleRotate from turning the rifle back.
      case Step::back: sound(uvlacenje); animRun = false; break;
    }
  }
}

}  // namespace gb
