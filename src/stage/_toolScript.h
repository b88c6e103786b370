// _toolScript.h: a weapon's button bindings. Every weapon template carries one
// (on its root's first child level): nine target fields name the weapon parts
// that the gun stage's action buttons "btn_gun_meny_1".."9" drive (trigger,
// cocking handle, selector, magazine, ...). The gun stage calls the nine
// binding methods once the new weapon is enabled; each hands its part to the
// button's _toolScript_ButtonsReflection.
//
// Some weapons create the part a button drives at run time (the launcher's
// grenade, made anew after every shot): `runtimeCopies` then names that copy
// for the button, and the button finds the live copy by name at each press
// and release instead of keeping one that dies with the next shot.
#pragma once

#include <string>
#include <vector>

#include "scene/ref.h"
#include "scene/script_class.h"

namespace gb {

class _toolScript : public scene::Script {
 public:
  static constexpr const char* kName = "_toolScript";
  static void describe(scene::ScriptClass<_toolScript>& c) {
    c.field("scrFIRE", &_toolScript::scrFIRE)
        .field("scrRELOAD", &_toolScript::scrRELOAD)
        .field("scrLOCK", &_toolScript::scrLOCK)
        .field("scrCLIP", &_toolScript::scrCLIP)
        .field("scrAttGrenade", &_toolScript::scrAttGrenade)
        .field("scrSilencer", &_toolScript::scrSilencer)
        .field("scrGunStock", &_toolScript::scrGunStock)
        .field("scrFrontHandle", &_toolScript::scrFrontHandle)
        .field("scrRammingRod", &_toolScript::scrRammingRod)
        .field("runtimeCopies", &_toolScript::runtimeCopies)
        .message("FIRE", &_toolScript::FIRE)
        .message("RELOAD", &_toolScript::RELOAD)
        .message("LOCK", &_toolScript::LOCK)
        .message("CLIP", &_toolScript::CLIP)
        .message("AttGrenade", &_toolScript::AttGrenade)
        .message("Silencer", &_toolScript::Silencer)
        .message("GunStock", &_toolScript::GunStock)
        .message("FrontHandle", &_toolScript::FrontHandle)
        .message("RammingRod", &_toolScript::RammingRod);
  }

  static constexpr const char* kPanelName = "panel_gun_menu";
  static constexpr const char* kButtonPrefix = "btn_gun_meny_";

  // The action-button panel, found by name when the script starts (and again
  // by a binding that finds it unset).
  scene::Ref panel_gun_menu;
  // Targets of buttons 1..9; any may be empty.
  scene::Ref scrFIRE, scrRELOAD, scrLOCK, scrCLIP, scrAttGrenade, scrSilencer, scrGunStock, scrFrontHandle,
      scrRammingRod;
  // Entry n - 1: the name of a run-time copy that button n drives ("" or
  // missing: the target field above).
  std::vector<std::string> runtimeCopies;

  void on_start() override;

  // The bindings of buttons 1..9. `click` is passed as 1 and not used.
  void FIRE(int click) { bind(1, scrFIRE); }
  void RELOAD(int click) { bind(2, scrRELOAD); }
  void LOCK(int click) { bind(3, scrLOCK); }
  void CLIP(int click) { bind(4, scrCLIP); }
  void AttGrenade(int click) { bind(5, scrAttGrenade); }
  void Silencer(int click) { bind(6, scrSilencer); }
  void GunStock(int click) { bind(7, scrGunStock); }
  void FrontHandle(int click) { bind(8, scrFrontHandle); }
  void RammingRod(int click) { bind(9, scrRammingRod); }
  // All nine, in button order.
  void bind_all();

  // "btn_gun_meny_" + n.
  static std::string button_name(int n);

 private:
  void bind(int button, const scene::Ref& target);
};

}  // namespace gb
