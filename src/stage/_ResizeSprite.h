// _ResizeSprite.h: fits a background picture to the screen when it starts:
// scaled up uniformly so that it spans the screen's width, when that also
// covers the screen's height; otherwise left at its own size.
#pragma once

#include "scene/script_class.h"

namespace gb {

class _ResizeSprite : public scene::Script {
 public:
  static constexpr const char* kName = "_ResizeSprite";
  static void describe(scene::ScriptClass<_ResizeSprite>& c) {}

  void on_start() override;
};

}  // namespace gb
