// _rotate.cpp: the pulsing marker.
#include "stage/_rotate.h"

#include "scene/object.h"

namespace gb {

void _rotate::on_start() {
  start_scale_ = object().local_scale();
  start_routine(pulse());
}

void _rotate::on_enable() {
  // Routines stop with the object; a marker shown again pulses again.
  if (started()) start_routine(pulse());
}

scene::Routine _rotate::pulse() {
  for (;;) {
    co_await scene::wait_seconds(pauzaROT);
    rotate();
  }
}

void _rotate::rotate() {
  _Scale += _tmpAdd;
  if (_Scale > 1 || _Scale < -1) {
    _Scale -= _tmpAdd;
    _tmpAdd = -_tmpAdd;
  }
  object().set_local_scale({_Scale, start_scale_.y, start_scale_.z});
}

}  // namespace gb
