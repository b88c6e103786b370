// swipeHoriz.h: the fire selector (safety lever) of a generic weapon, on
// "lock". A swipe across it or action button 3 ("LockState") moves it: a
// two-position lever goes safe <-> fire, a three-position one safe -> first
// fire position -> automatic -> safe (by button; swipes as the lever's
// direction table says). Its flags tell the trigger whether it may fire and
// how. A step the lever refuses, or one made before the previous step has
// settled (0.07 s), leaves the position as it was.
#pragma once

#include "scene/animation.h"
#include "scene/audio_source.h"
#include "scene/math.h"
#include "scene/script_class.h"

namespace gb {

class swipeHoriz : public scene::Script {
 public:
  static constexpr const char* kName = "swipeHoriz";
  static void describe(scene::ScriptClass<swipeHoriz>& c) {
    c.field("lockFree", &swipeHoriz::lockFree)
        .field("threeStates", &swipeHoriz::threeStates)
        .field("xm8", &swipeHoriz::xm8)
        .field("vertical", &swipeHoriz::vertical)
        .field("invert", &swipeHoriz::invert)
        .field("openPanel", &swipeHoriz::openPanel)
        .field("zoomLock", &swipeHoriz::zoomLock)
        .field("movePosOnZoom", &swipeHoriz::movePosOnZoom)
        .field("movePosOnZoom43", &swipeHoriz::movePosOnZoom43)
        .field("on", &swipeHoriz::on)
        .field("off", &swipeHoriz::off)
        .field("lockedsnd", &swipeHoriz::lockedsnd)
        .message("LockState", &swipeHoriz::LockState)
        .statics([] {
          locked = auto_ = fAutob = prstDole = false;
        });
  }

  static constexpr const char* kObjectName = "lock";
  static constexpr float kSettle = 0.07f;

  // Safety on.
  static inline bool locked = false;
  // First fire position (on the two-position lever: fire). "auto" in the
  // game's own naming; a C++ keyword, hence the underscore.
  static inline bool auto_ = false;
  // Automatic position.
  static inline bool fAutob = false;
  // A finger is on the selector.
  static inline bool prstDole = false;

  // ---- template ----
  bool lockFree = false;
  bool threeStates = false;
  bool xm8 = false;
  bool vertical = false;
  bool invert = false;
  bool openPanel = false;
  bool zoomLock = false;
  scene::Vec3 movePosOnZoom, movePosOnZoom43;
  scene::AudioClipPtr on, off, lockedsnd;

  // ---- run time ----
  bool done = false;
  bool OnClick = false;
  scene::Vec2 firstPressPos, secondPressPos, currentSwipe;
  scene::CRef<scene::AnimationPlayer> anim;
  scene::CRef<scene::AudioSource> aud;

  void on_enable() override;
  void on_start() override;
  void on_press() override;
  void on_release() override;

  void LockState();
  // The steps; each returns whether it ran (false: refused or not settled).
  bool lockedOff();
  bool LockedOn();
  bool FullAuto();
  void ToAutomaticBySwipe();
  void AutomaticToFirst();
  bool AutomaticToSafe();

 private:
  void refuse();
  void haptic();
  bool m1911_hammer_down() const;
  bool is_m1911() const;
  void swipe_two(bool right_like);
  void swipe_three(char dir);
  scene::Routine DoneTrue();
  scene::Routine DoneFalse();
  scene::Routine PromeniPos();
};

}  // namespace gb
