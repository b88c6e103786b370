// DragBall.h: the musket's ball, on "Zrno". Dragged onto the muzzle, or by
// action button 5 ("DodajMetak", held until "PrstGore"), it goes in after the
// powder (`zrnoIn`, counter "1/1"), and waits at the muzzle for the ramrod,
// which hides it. Without powder, with a ball already in, or while the
// powder is still being poured, it goes back to rest.
#pragma once

#include "scene/math.h"
#include "scene/routine.h"
#include "scene/script_class.h"
#include "weapons/muzzle/drag_item.h"

namespace gb {

class DragBall : public scene::Script {
 public:
  static constexpr const char* kName = "DragBall";
  static void describe(scene::ScriptClass<DragBall>& c) {
    muzzle::DragItem::fields(c);
    c.field("helpNapunjen", &DragBall::helpNapunjen)
        .field("helpPositionCev", &DragBall::helpPositionCev)
        .field("helpIspraviPusku", &DragBall::helpIspraviPusku)
        .field("helpSveZavrseno", &DragBall::helpSveZavrseno)
        .field("helpPosBarut", &DragBall::helpPosBarut)
        .field("helpSipkaVodoravno", &DragBall::helpSipkaVodoravno)
        .field("helpPosCap", &DragBall::helpPosCap)
        .field("helpTrigPos", &DragBall::helpTrigPos)
        .message("DodajMetak", &DragBall::DodajMetak)
        .message("PrstGore", &DragBall::PrstGore)
        .statics([] { zrnoIn = animRun = prstDole = false; });
  }

  static constexpr const char* kObjectName = "Zrno";
  static constexpr float kHelpDelay = 0.25f;

  // The ball is in the barrel.
  static inline bool zrnoIn = false;
  // The ball is moving in or back to rest.
  static inline bool animRun = false;
  // A finger is on the ball, or its action button is held.
  static inline bool prstDole = false;

  scene::Vec3 helpNapunjen, helpPositionCev, helpIspraviPusku, helpSveZavrseno, helpPosBarut, helpSipkaVodoravno,
      helpPosCap, helpTrigPos;

  // The drag, the target volume, the sounds and the hints (distance,
  // GO_To_Transform, grenadeIn and PatronOff are its template fields).
  muzzle::DragItem item;

  void on_enable() override;
  void on_start() override;
  void on_drag() override;
  void on_release() override;
  void on_trigger_enter(scene::Collider2D& other) override;
  void on_trigger_exit(scene::Collider2D&) override { item.exit(); }
  void DodajMetak();
  void PrstGore() { prstDole = false; }

 private:
  void drop();
  void insert();
  void to_rest();
  void help_unless_hint_or_ball();
  scene::Routine Sound(float delay);
  scene::Routine Settled();
  scene::Routine Rest();
  scene::Routine NeedHelp();
  const scene::Vec3* hint_place() const;
};

}  // namespace gb
