// gunstock.h: a folding stock. A tap ("Drska_Levo" plays "Gunstock" one way
// or the other) folds or unfolds it with a kick of the tilt; on the weapon
// with the underbarrel launcher (m203) it also eases the camera's size
// towards 3.7 (unfolded) or 5 (folded), and the scroll wheel zooms.
#pragma once

#include "scene/resources_types.h"
#include "scene/script_class.h"

namespace gb {

class gunstock : public scene::Script {
 public:
  static constexpr const char* kName = "gunstock";
  static void describe(scene::ScriptClass<gunstock>& c) {
    c.field("m203", &gunstock::m203)
        .field("cock", &gunstock::cock)
        .field("zoomSpeed", &gunstock::zoomSpeed)
        .field("smoothSpeed", &gunstock::smoothSpeed)
        .field("minOrtho", &gunstock::minOrtho)
        .field("maxOrtho", &gunstock::maxOrtho)
        .statics([] { drska = false; });
  }

  // The stock is unfolded.
  static inline bool drska = false;

  bool m203 = false;
  scene::AudioClipPtr cock;
  float zoomSpeed = 1, smoothSpeed = 2, minOrtho = 2, maxOrtho = 10;
  float targetOrtho = 5, targetOrtho1 = 3.7f, targetOrtho2 = 5;

  void on_start() override;
  void on_release() override;
  void late_update() override;

 private:
  scene::Routine Shake();
};

}  // namespace gb
