// bullet_in_f.h: puts the flintlock's ball into the barrel, on a fixed touch
// area beside the ball ("bullet_in"): a release on it (or its action button)
// sends the waiting ball copy "bullet(Clone)" into the muzzle, unless a ball
// is in or the ramrod is working.
#pragma once

#include "scene/routine.h"
#include "scene/script_class.h"

namespace gb {

class bullet_in_f : public scene::Script {
 public:
  static constexpr const char* kName = "bullet_in_f";
  static void describe(scene::ScriptClass<bullet_in_f>& c) {
    c.field("ball_in", &bullet_in_f::ball_in).statics([] { kugla_ulazi = anim_run = false; });
  }

  static constexpr const char* kBallCopy = "bullet(Clone)";

  // The ball is in the barrel.
  static inline bool kugla_ulazi = false;
  // The ball is going in.
  static inline bool anim_run = false;

  scene::AudioClipPtr ball_in;

  void on_start() override { kugla_ulazi = anim_run = false; }
  void on_release() override;

 private:
  scene::Routine Ball();
};

}  // namespace gb
