// swipeLockShotgun.h: the shotgun's safety lever, on "lock". A swipe across
// it or action button 3 ("LockState") moves it between safe and fire and
// sets the flag that blocks the shot; in the normal view a leftward or
// downward swipe takes the safety off, in the mirrored view a rightward or
// upward one. The lever's position flag changes 0.1 s after each move, and a
// move while the lever still travels is ignored. Taking the safety off by the
// button may zoom onto the weapon.
#pragma once

#include "scene/animation.h"
#include "scene/audio_source.h"
#include "scene/math.h"
#include "scene/routine.h"
#include "scene/script_class.h"

namespace gb {

class swipeLockShotgun : public scene::Script {
 public:
  static constexpr const char* kName = "swipeLockShotgun";
  static void describe(scene::ScriptClass<swipeLockShotgun>& c) {
    c.field("on", &swipeLockShotgun::on)
        .field("off", &swipeLockShotgun::off)
        .field("lockFree", &swipeLockShotgun::lockFree)
        .field("zoomLock", &swipeLockShotgun::zoomLock)
        .field("vertical", &swipeLockShotgun::vertical)
        .field("invert", &swipeLockShotgun::invert)
        .field("movePosOnZoom", &swipeLockShotgun::movePosOnZoom)
        .field("movePosOnZoom43", &swipeLockShotgun::movePosOnZoom43)
        .message("LockState", &swipeLockShotgun::LockState)
        .statics([] { locked = prstDole = false; });
  }

  static constexpr const char* kObjectName = "lock";
  static constexpr float kSettle = 0.1f;

  // Safety on: no shot.
  static inline bool locked = false;
  // A finger is on the lever.
  static inline bool prstDole = false;

  // ---- template ----
  scene::AudioClipPtr on, off;  // the lever moved; the lever is already there
  bool lockFree = false;        // start with the safety off
  bool zoomLock = false;        // the button's safety-off zooms onto the weapon
  bool vertical = false;        // keep the template's invert
  bool invert = false;
  scene::Vec3 movePosOnZoom, movePosOnZoom43;

  // ---- run time ----
  scene::Vec2 firstPressPos, secondPressPos, currentSwipe;
  bool done = false;     // the lever stands at fire (0.1 s after each move)
  bool OnClick = false;  // the last press came from the action button
  scene::CRef<scene::AnimationPlayer> anim;
  scene::CRef<scene::AudioSource> aud;

  void on_enable() override;
  void on_start() override;
  void on_press() override;
  void on_release() override;

  void LockState();

 private:
  void safety_off();
  void safety_on();
  void swipe(bool takes_off);
  scene::Routine PromeniPos();
};

}  // namespace gb
