// xm8_gunstock.h: the folding stock of the modular rifle, "xm8_027_gunstock".
// A release of a press on it swings it out or folds it ("xm8_gunstock_right"
// cross-faded from its start at speed 2, or from its end at -2) and clicks.
#pragma once

#include "scene/audio_source.h"
#include "scene/script_class.h"

namespace gb {

class xm8_gunstock : public scene::Script {
 public:
  static constexpr const char* kName = "xm8_gunstock";
  static constexpr const char* kClip = "xm8_gunstock_right";
  static void describe(scene::ScriptClass<xm8_gunstock>& c) { c.field("cock", &xm8_gunstock::cock); }

  scene::AudioClipPtr cock;
  // The stock is swung out.
  bool gunstock = false;

  void on_start() override { gunstock = false; }
  void on_release() override;
};

}  // namespace gb
