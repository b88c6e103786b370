// start_init.h: the menu screen's controller on "_init_menu". This file holds
// its camera-flash part: the stored setting "FlashUkljucen", the remembered
// camera permission, the two checkmarks of the flash toggles, the check run
// 1 s after the controller loads, and the toggle tap that turns the flash on
// or off or asks the host for permission. Other scripts reach the checkmarks
// through `Instance`.
#pragma once

#include "scene/ref.h"
#include "scene/script_class.h"

namespace gb {

class start_init : public scene::Script {
 public:
  static constexpr const char* kName = "start_init";
  static void describe(scene::ScriptClass<start_init>& c) {
    c.field("check1", &start_init::check1)
        .field("check2", &start_init::check2)
        .message("provereZaFlash", &start_init::provereZaFlash)
        .message("AskForCameraPremission", &start_init::AskForCameraPremission)
        .statics([] {
          Instance = nullptr;
          FlashTurnedOn = 0;
          hasCameraPremission = false;
        });
  }

  // The checkmarks of the two flash toggles: shown exactly while the flash
  // setting is on.
  scene::Ref check1, check2;

  // The first controller loaded.
  static inline scene::CRef<start_init> Instance;
  // The flash setting in memory: 0 off, 1 on (mirrors "FlashUkljucen").
  static inline int FlashTurnedOn = 0;
  // The host has reported camera permission.
  static inline bool hasCameraPremission = false;

  void on_load() override;

  // Menu-screen check: reads the setting, asks the host for the permission,
  // and forces the setting off without it.
  void provereZaFlash();
  // Flash toggle tapped.
  void AskForCameraPremission();

  // Shows or hides both checkmarks of `Instance` (nothing without one).
  static void show_checkmarks(bool on);
  // FlashTurnedOn = value, stored and flushed.
  static void store_flash(int value);
  // Stored "FlashUkljucen" (default 0).
  static int stored_flash();
  // Applies a remembered permission to the stored setting: with permission 1
  // shows and 0 hides the checkmarks (other values leave them); without it the
  // checkmarks go and the setting is stored as 0.
  static void apply_flash_setting();
};

}  // namespace gb
