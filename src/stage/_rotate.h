// _rotate.h: a pulsing marker. Every pauzaROT seconds its x scale steps by
// _tmpAdd between 1 and -1 and back, so it flips between its two mirror
// images, which reads as turning about its vertical axis.
#pragma once

#include "scene/math.h"
#include "scene/script_class.h"

namespace gb {

class _rotate : public scene::Script {
 public:
  static constexpr const char* kName = "_rotate";
  static void describe(scene::ScriptClass<_rotate>& c) {
    c.field("pauzaROT", &_rotate::pauzaROT)
        .field("_Scale", &_rotate::_Scale)
        .field("_tmpAdd", &_rotate::_tmpAdd)
        .message("rotate", &_rotate::rotate);
  }

  float pauzaROT = 0.3f;  // seconds between steps
  float _Scale = 1;       // the current x scale
  float _tmpAdd = 0.03f;  // the step, its sign the direction

  void on_start() override;
  void on_enable() override;
  // One step of the pulse.
  void rotate();

 private:
  scene::Routine pulse();
  scene::Vec3 start_scale_{1, 1, 1};
};

}  // namespace gb
