// sipkaFlint.cpp: ramming the charge.
#include "weapons/muzzle/sipkaFlint.h"

#include "scene/animator.h"
#include "scene/world.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/muzzle/DragBall.h"
#include "weapons/muzzle/DragBarut.h"
#include "weapons/muzzle/rifleRotate.h"

namespace gb {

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
  if (DragBarut::powdered && DragBall::zrnoIn) rodRammed = true;
  start_routine(sipkaOdvojena ? zvuciTarvel() : zvuci());
  animRun = true;
}

void sipkaFlint::IskljuciZrno() {
  if (!rodRammed) return;
  if (!ZrnoSR) {
    Zrno = world().find(kBallName);
    ZrnoSR = Zrno ? Zrno->get<scene::SpriteRenderer>() : nullptr;
  }
  if (ZrnoSR) ZrnoSR->set_enabled(false);
}

scene::Routine sipkaFlint::zvuci() {
  sound(izvlacenje);
  co_await scene::wait_seconds(0.5f);
  co_await scene::wait_seconds(0.15f);
  sound(nabijanje);
  co_await scene::wait_seconds(0.35f);
  IskljuciZrno();
  co_await scene::wait_seconds(0.03f);
  sound(nabijanje);
  co_await scene::wait_seconds(0.4f);
  sound(nabijanje);
  co_await scene::wait_seconds(1.05f);
  sound(uvlacenje);
  animRun = false;
}

scene::Routine sipkaFlint::zvuciTarvel() {
  sound(izvlacenje);
  co_await scene::wait_seconds(0.5f);
  co_await scene::wait_seconds(0.15f);
  sound(prvoNab);
  co_await scene::wait_seconds(0.35f);
  IskljuciZrno();
  co_await scene::wait_seconds(0.03f);
  sound(nabijanje);
  co_await scene::wait_seconds(0.4f);
  sound(nabijanje);
  co_await scene::wait_seconds(0.4f);
  sound(nabijanje);
  co_await scene::wait_seconds(0.65f);
  sound(uvlacenje);
  animRun = false;
}

}  // namespace gb
