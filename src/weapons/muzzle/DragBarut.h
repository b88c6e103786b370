// DragBarut.h: the powder flask of the musket, on "Barut". Dragged onto the
// muzzle of the upright rifle, or by action button 8 ("DodajBarut"), it
// pours the powder (`powdered`); the pouring takes 5 s, during which the
// ball, the ramrod and the turning of the rifle wait. The flask also shows
// the help hints that the trigger, the rifle and the ramrod ask for
// ("PozHelp", "SetTrigerHelp").
#pragma once

#include "scene/animation.h"
#include "scene/math.h"
#include "scene/routine.h"
#include "scene/script_class.h"
#include "weapons/muzzle/drag_item.h"

namespace gb {

class DragBarut : public scene::Script {
 public:
  static constexpr const char* kName = "DragBarut";
  static void describe(scene::ScriptClass<DragBarut>& c) {
    muzzle::DragItem::fields(c);
    c.field("helpPositionCev", &DragBarut::helpPositionCev)
        .field("helpPosNapunjen", &DragBarut::helpPosNapunjen)
        .field("helpIspraviPusku", &DragBarut::helpIspraviPusku)
        .field("helpSveZavrseno", &DragBarut::helpSveZavrseno)
        .field("helpPositionRot", &DragBarut::helpPositionRot)
        .field("helpSipkaVodoravno", &DragBarut::helpSipkaVodoravno)
        .field("helpPosCap", &DragBarut::helpPosCap)
        .field("helpTrigPos", &DragBarut::helpTrigPos)
        .field("setTrigPos", &DragBarut::setTrigPos)
        .message("DodajBarut", &DragBarut::DodajBarut)
        .message("PozHelp", &DragBarut::PozHelp)
        .message("SetTrigerHelp", &DragBarut::SetTrigerHelp)
        .statics([] { powdered = animRun = prstDole = false; });
  }

  static constexpr const char* kObjectName = "Barut";
  static constexpr float kPourSeconds = 5, kHelpDelay = 0.5f;

  // Powder is in the barrel.
  static inline bool powdered = false;
  // The powder is being poured.
  static inline bool animRun = false;
  // A finger is on the flask.
  static inline bool prstDole = false;

  scene::Vec3 helpPositionCev, helpPosNapunjen, helpIspraviPusku, helpSveZavrseno, helpPositionRot,
      helpSipkaVodoravno, helpPosCap, helpTrigPos, setTrigPos;

  // The drag, the target volume, the sounds and the hints (distance,
  // GO_To_Transform, grenadeIn and PatronOff are its template fields).
  muzzle::DragItem item;
  scene::CRef<scene::AnimationPlayer> anim;

  void on_enable() override;
  void on_start() override;
  void on_drag() override;
  void on_release() override;
  void on_trigger_enter(scene::Collider2D& other) override;
  void on_trigger_exit(scene::Collider2D&) override { item.exit(); }
  void DodajBarut();
  void PozHelp();
  void SetTrigerHelp();

 private:
  void drop();
  void insert();
  void to_rest();
  scene::Routine Poured();
  scene::Routine Sound(float delay);
  scene::Routine Rest();
  scene::Routine NeedHelp();
  const scene::Vec3* hint_place() const;
};

}  // namespace gb
