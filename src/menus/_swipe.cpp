// _swipe.cpp: the swipe detector.
#include "menus/_swipe.h"

#include "scene/input.h"
#include "scene/world.h"

namespace gb {

// Follows the first touch from frame to frame and turns its end into a signed distance, but only
// if the phase seen just before was a move.
void _swipe::update() {
  const auto& touches = world().input().touches();
  if (touches.empty()) return;
  const scene::Touch& t = touches.front();
  switch (t.phase) {
    case scene::TouchPhase::began:
      final = {};
      length = 0;
      SW = false;
      startpos = {t.position.x, 0, t.position.y};
      break;
    case scene::TouchPhase::moved:
      SW = true;
      break;
    case scene::TouchPhase::stationary:
    case scene::TouchPhase::canceled:
      SW = false;
      break;
    case scene::TouchPhase::ended:
      if (SW) {
        endpos = {t.position.x, 0, t.position.y};
        final = endpos - startpos;
        length = final.length();
        // The distance covers both axes, the sign only x: from (300, 100) to (0, 500) gives -500.
        if (startpos.x > endpos.x) length = -length;
      }
      break;
  }
}

}  // namespace gb
