// gunshake.cpp: back to the idle pose.
#include "stage/gunshake.h"

#include "scene/object.h"

namespace gb {

void gunshake::on_start() { anim = object().get<scene::Animator>(); }

scene::Routine gunshake::gunshakewait() {
  co_await scene::wait_seconds(kDelay);
  if (!anim) anim = object().get<scene::Animator>();  // started before this script's start
  if (anim) anim->play(kIdleState);
}

}  // namespace gb
