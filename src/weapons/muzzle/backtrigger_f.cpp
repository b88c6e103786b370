// backtrigger_f.cpp: cocking and letting down the flintlock's cock.
#include "weapons/muzzle/backtrigger_f.h"

#include "weapons/generic/generic_parts.h"

namespace gb {

namespace {
// One clip serves every movement of the cock: a press flips backtrig and plays it at speed 1 to
// cock or -1 to let down. Backtrig_fwd plays it at -3.5 without touching the flag.
constexpr const char* kClip = "backtrigger_back";
}

void backtrigger_f::on_start() {
  anim = object().get<scene::AnimationPlayer>();
  aud = object().get<scene::AudioSource>();
  backtrig = false;
}

void backtrigger_f::on_press() {
  generic::one_shot(aud.get(), cock);
  if (backtrig) {
    backtrig = false;
    generic::play_forward(anim.get(), kClip, -1);
  } else {
    backtrig = true;
    generic::play_back(anim.get(), kClip, 1);
  }
}

void backtrigger_f::Backtrig_fwd() { generic::play_forward(anim.get(), kClip, -3.5f); }

}  // namespace gb
