// shakeAnimScr.cpp: the shake hint's two showings and its removal.
#include "stage/shakeAnimScr.h"

#include "scene/animator.h"
#include "scene/object.h"
#include "scene/world.h"

namespace gb {

void shakeAnimScr::on_start() { start_routine(show_hint()); }

void shakeAnimScr::play() {
  if (auto* an = object().get_in_children<scene::Animator>()) an->play(kState);
}

scene::Routine shakeAnimScr::show_hint() {
  co_await scene::wait_seconds(kFirstDelay);
  play();
  co_await scene::wait_seconds(kSecondDelay);
  play();
  co_await scene::wait_seconds(kRemoveDelay);
  world().destroy(&object());
}

}  // namespace gb
