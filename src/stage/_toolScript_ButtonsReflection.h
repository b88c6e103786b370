// _toolScript_ButtonsReflection.h: one action button of the gun stage
// ("btn_gun_meny_N", N = 1..9, read from the object's name). Pressing and
// releasing it forwards the touch to the weapon part it is bound to, as if
// the player had touched the part: the part's touch handlers, or, on a weapon
// that is not ordinary (tagged "flint" or "novaOruzja", main_init::obicnaOruzja
// false), named messages for buttons 2..8. Held, button 1 runs the part's
// hover handler every frame, like a finger kept on the trigger. Every press,
// release and held frame first brings the pitch of all audio sources to the
// game speed (at least 0.5) when the speed has changed.
//
//   button  ordinary weapon        not ordinary: press / release
//   1       hover / release(opt)   hover / release(opt)
//   2       press(opt) / rel(opt)  "ReloadBack" / "ReloadFwd"
//   3       press(opt) / rel(opt)  "LockState" / release(opt)
//   4       press(opt) / rel(opt)  "SarzerF" / release(opt)
//   5       press(opt) / rel(opt)  "DodajMetak" / "PrstGore"
//   6       press(opt) / rel(opt)  "DodajMoon" / "PrstGore"
//   7       press(opt) / rel(opt)  "StaviKapislu" / nothing
//   8       press(opt) / rel(opt)  "DodajBarut" / nothing
//   9       press(opt) / rel(opt)  press(opt) / release(opt)
// (opt): ignored without a script that has the handler; a hover or a message
// that nothing answers leaves a diagnostic.
#pragma once

#include <string>

#include "scene/ref.h"
#include "scene/script_class.h"

namespace gb {

class _toolScript_ButtonsReflection : public scene::Script {
 public:
  static constexpr const char* kName = "_toolScript_ButtonsReflection";
  static void describe(scene::ScriptClass<_toolScript_ButtonsReflection>& c) {}

  // The weapon part this button drives (empty until bound).
  scene::Ref button;
  // When not empty: the name of a run-time copy to drive instead, found anew
  // at each press and release.
  std::string copy;
  // The pointer is inside the button.
  bool isInside = false;
  // The game speed at which the pitch was last adjusted.
  float lastScale = 0;

  // Binds the button (the weapon's _toolScript does).
  void bind(const scene::Ref& target, const std::string& copy_name);
  void unbind();
  // The part a touch goes to now (null when none is bound or alive).
  scene::GameObject* target() const;
  // 1..9 from the object's name "btn_gun_meny_N"; 0 for another name.
  int number() const;

  void on_pointer_enter(const scene::PointerEvent&) override;
  void on_pointer_exit(const scene::PointerEvent&) override;
  void on_pointer_down(const scene::PointerEvent&) override;
  void on_pointer_up(const scene::PointerEvent&) override;
  void on_disable() override;
  void update() override;

 private:
  void adjust_pitch();
};

}  // namespace gb
