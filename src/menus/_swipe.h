// _swipe.h: measures the last horizontal swipe of the first finger on the
// weapon menu, in screen pixels. A touch that moved in the frame before it
// ends is a swipe: its length is the distance from where it began to where
// it ended, negative when it ended to the left of where it began. A touch
// that stood still for a frame before it ended is no swipe. The weapon
// picture reads the length to tell a swipe from a tap (Panel_Main_Menu2).
#pragma once

#include "scene/math.h"
#include "scene/script_class.h"

namespace gb {

class _swipe : public scene::Script {
 public:
  static constexpr const char* kName = "_swipe";
  static void describe(scene::ScriptClass<_swipe>& c) { c.statics([] { length = 0; }); }

  // The last swipe's signed length in pixels (0 after a touch began).
  static inline float length = 0;

  // The current touch has moved (in the last frame).
  bool SW = false;
  // Touch positions as (x, 0, y) in screen pixels, and end minus start.
  scene::Vec3 startpos, endpos, final;

  void update() override;
};

}  // namespace gb
