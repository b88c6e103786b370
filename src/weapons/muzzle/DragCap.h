// DragCap.h: the musket's percussion cap. Dragged onto the nipple (a volume
// tagged "cap"), or by action button 7 ("StaviKapislu"), it goes on while the
// hammer stands at half or full cock (`capOn`) and then belongs to the rifle
// body "Telo"; with the hammer down it goes back to rest.
#pragma once

#include "scene/math.h"
#include "scene/routine.h"
#include "scene/script_class.h"
#include "weapons/muzzle/drag_item.h"

namespace gb {

class DragCap : public scene::Script {
 public:
  static constexpr const char* kName = "DragCap";
  static void describe(scene::ScriptClass<DragCap>& c) {
    muzzle::DragItem::fields(c);
    c.field("helpNapunjen", &DragCap::helpNapunjen)
        .field("helpPosNapunjen", &DragCap::helpPosNapunjen)
        .field("helpIspraviPusku", &DragCap::helpIspraviPusku)
        .field("helpSveZavrseno", &DragCap::helpSveZavrseno)
        .field("helpPosDecocked", &DragCap::helpPosDecocked)
        .field("helpTrigPos", &DragCap::helpTrigPos)
        .message("StaviKapislu", &DragCap::StaviKapislu)
        .statics([] { capOn = animRun = prstDole = false; });
  }

  static constexpr const char* kBodyName = "Telo";
  static constexpr float kHelpDelay = 0.5f;

  // A cap sits on the nipple.
  static inline bool capOn = false;
  // The cap is moving onto the nipple.
  static inline bool animRun = false;
  // A finger is on the cap.
  static inline bool prstDole = false;

  scene::Vec3 helpNapunjen, helpPosNapunjen, helpIspraviPusku, helpSveZavrseno, helpPosDecocked, helpTrigPos;

  // The drag, the target volume, the sounds and the hints (distance,
  // GO_To_Transform, grenadeIn and PatronOff are its template fields).
  muzzle::DragItem item;
  scene::Ref kapisla;  // the rifle body "Telo"

  void on_enable() override;
  void on_start() override;
  void on_drag() override;
  void on_release() override;
  void on_trigger_enter(scene::Collider2D& other) override;
  void on_trigger_exit(scene::Collider2D&) override { item.exit(); }
  void StaviKapislu();

 private:
  void drop();
  void insert();
  void to_rest();
  scene::Routine Sound(float delay);
  scene::Routine Settled();
  scene::Routine Rest();
  scene::Routine NeedHelp();
  const scene::Vec3* hint_place() const;
};

}  // namespace gb
