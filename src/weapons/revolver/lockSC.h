// lockSC.h: the revolver's cylinder latch. A press (or "LockState" from action
// button 3) swings the cylinder out or back; three latch variants differ in
// their animations: a rotating lever (`lockRotate`), a sliding thumb latch
// (`lockSlide`) and a pull latch (`lockColt`). Opening is where the revolver
// asks for an advertisement, and where a hint shows the ejector rod. It does
// not close while a loading or the ejector runs.
#pragma once

#include "scene/animator.h"
#include "scene/audio_source.h"
#include "scene/math.h"
#include "scene/ref.h"
#include "scene/routine.h"
#include "scene/script_class.h"

namespace gb {

class lockSC : public scene::Script {
 public:
  static constexpr const char* kName = "lockSC";
  static void describe(scene::ScriptClass<lockSC>& c) {
    c.field("lockRotate", &lockSC::lockRotate)
        .field("lockSlide", &lockSC::lockSlide)
        .field("lockColt", &lockSC::lockColt)
        .field("chamberObj", &lockSC::chamberObj)
        .field("BurenceOtv", &lockSC::BurenceOtv)
        .field("BurenceZat", &lockSC::BurenceZat)
        .field("helpPosition", &lockSC::helpPosition)
        .message("LockState", &lockSC::LockState)
        .statics([] { locktrig = rotate = prstDole = false; });
  }

  static constexpr const char* kHintResource = "HelpMe";
  static constexpr const char* kHintParent = "EmptObj";
  static constexpr int kHintsPerRevolver = 3;
  // Shots after which opening asks for an advertisement (more than these).
  static constexpr int kShotsPerAdvert = 23;
  static constexpr int kSlideShotsPerAdvert = 17;

  // The cylinder is swung out.
  static inline bool locktrig = false;
  // The rotating latch is in its open position.
  static inline bool rotate = false;
  // A finger is on the latch.
  static inline bool prstDole = false;

  bool lockRotate = false, lockSlide = false, lockColt = false;
  scene::Ref chamberObj;
  scene::CRef<scene::AudioSource> BurenceOtv, BurenceZat;
  scene::Vec3 helpPosition;

  scene::CRef<scene::Animator> lockanime, anime;
  bool stopHelp = false;
  int P = 0;           // hints shown
  int chambertrig = 0; // 1 while open
  scene::Ref player;   // "EmptObj"

  void on_start() override;
  void on_press() override;
  void on_release() override;
  void LockState();

  // A round or a moon clip is going in, or the ejector is pushing: the
  // cylinder stays swung out until it is done (closing it then would seat
  // rounds in, or throw cases out of, a closed cylinder). The latch and a tap
  // on the cylinder ignore a close meanwhile.
  static bool cylinder_busy(scene::World& w);

 private:
  void open();
  void close();
  scene::Routine NeedHelp();
  scene::RoutineId help_{};
};

}  // namespace gb
