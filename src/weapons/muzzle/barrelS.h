// barrelS.h: the barrel of the break-action launcher, on "Cev", tipped open
// and shut through its opener "Otvarac" by a release on the barrel or by
// action button 2 ("ReloadBack"). Opening after a shot ejects the fired case
// ("Granata") with the advertisement check; while the case comes out, a
// round goes in or a shot runs, the barrel ignores the player. Opening and
// closing shake the weapon and swing its ring, and move the stage's "RainGO"
// effect object to the barrel's open or closed placement.
#pragma once

#include "scene/animator.h"
#include "scene/audio_source.h"
#include "scene/ref.h"
#include "scene/routine.h"
#include "scene/script_class.h"

namespace gb {

class barrelS : public scene::Script {
 public:
  static constexpr const char* kName = "barrelS";
  static void describe(scene::ScriptClass<barrelS>& c) {
    c.field("barOpen", &barrelS::barOpen)
        .field("Grenade_Fall", &barrelS::Grenade_Fall)
        .field("grenadeOut", &barrelS::grenadeOut)
        .message("ReloadBack", &barrelS::ReloadBack)
        .message("ReloadFwd", &barrelS::ReloadFwd)
        .statics([] {
          barOpened = false;
          animRun = false;
          prstDole = false;
        });
  }

  static constexpr const char* kObjectName = "Cev";
  static constexpr const char* kOpenerName = "Otvarac";
  static constexpr const char* kCaseName = "Granata";

  // The barrel is open.
  static inline bool barOpened = false;
  // The fired case is being ejected.
  static inline bool animRun = false;
  // A finger is on the barrel.
  static inline bool prstDole = false;

  // ---- template ----
  scene::AudioClipPtr barOpen, Grenade_Fall, grenadeOut;

  // ---- run time ----
  scene::CRef<scene::Animator> otvA, BA;
  scene::CRef<scene::AudioSource> sr2;
  scene::Ref RainGO;

  void on_enable() override;
  void on_start() override;
  void on_press() override;
  void on_release() override;

  void ReloadBack();
  void ReloadFwd() {}

 private:
  void find_parts();
  void open();
  void close();
  scene::Routine Shake();
  scene::Routine Shake2();
  scene::Routine RingSettles(float side);
  scene::Routine ZatvoriOtv();
  scene::Routine gPartWait();
  scene::Routine Shell_Out();
  scene::Routine MatchOnEnable();
};

}  // namespace gb
