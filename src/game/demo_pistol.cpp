// demo_pistol.cpp: the demo weapon's firing and reloading.
#include "game/demo_pistol.h"

#include <string>

#include "scene/world.h"

namespace gb {

// Plays one shot per press. on_hover() fires and sets the latch, on_release() clears it, and
// next_fire_ holds back presses that come too soon. Rounds run from capacity down to zero, and
// Reload() fills them again after a short wait.
void demo_pistol::on_start() {
  rounds = capacity;
  show_count();
}

void demo_pistol::show_count() {
  if (counter) counter->set_text(std::to_string(rounds) + "/" + std::to_string(capacity));
}

void demo_pistol::on_hover() {
  scene::World& w = world();
  if (latched_ || w.time().time < next_fire_) return;
  latched_ = true;  // one shot per press
  // Set before the round check, so a dry click also uses up the press and the wait of fireRate
  // seconds.
  next_fire_ = static_cast<float>(w.time().time) + fireRate;
  auto* aud = object().get<scene::AudioSource>();
  if (rounds <= 0) {
    if (aud) aud->play_one_shot(Locked);
    return;
  }
  --rounds;
  ++shots_total;
  if (aud) {
    aud->set_pitch(w.random().range(0.95f, 1.05f));
    aud->play_one_shot(GunShot);
  }
  if (flash) flash->emit(1);
  if (smoke) smoke->emit(15);
  if (cases) cases->emit(1);
  if (recoil) {
    recoil->rewind("recoil");
    recoil->play("recoil");
  }
  show_count();
}

void demo_pistol::on_release() { latched_ = false; }

scene::Routine demo_pistol::Reload() {
  auto* aud = object().get<scene::AudioSource>();
  if (aud) aud->play_one_shot(SlideSound);
  co_await scene::wait_seconds(0.3f);
  rounds = capacity;
  show_count();
}

}  // namespace gb
