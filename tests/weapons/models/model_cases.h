// model_cases.h: the per-model weapons as the tests play them, one row per
// weapon of the weapon manifest. Written by tools/weapon_art/gen.py; edit
// tools/weapon_art/weapons.json and run the generator instead.
#pragma once

#include <vector>

namespace gb::models_test {

struct ModelCase {
  int index;
  const char* root;      // the template's root object
  const char* trigger;   // the trigger script
  int capacity;
  const char* shot;      // recipe name; takes end in _1.._3
  const char* kit;       // prefix of its mechanical sounds
  const char* recoil;    // the holder's recoil clip
  const char* selector;  // the selector script ("" for none)
  const char* magazine;  // the magazine object, and its clips out and in
  const char* mag_out;
  const char* mag_in;
  const char* trigger_object;  // the trigger, handle, lever and stock objects
  const char* handle_object;
  const char* lever_object;
  const char* stock_object;
  const char* cover;  // the ejection-port cover a player opens by touch ("" for none)
};

inline const std::vector<ModelCase>& model_weapons() {
  static const std::vector<ModelCase> w = {
      {2, "HK_G36C", "trigger_script_g36c", 30, "shot_9x39", "g36c", "HK_G36C_recoil", "lock_script", "clip_full", "clip_down", "clip_up", "trigger", "rel_button", "lock", "Drska_Levo", ""},
      {3, "Kriss", "trigger_script_kriss", 15, "shot_45acp", "kriss", "kriss_recoil", "lock_script_kriss", "clip_full", "clip_down", "clip_up", "trigger", "rel_button", "lock", "Drska_Levo", ""},
      {4, "M40", "trigger_script_m40", 30, "shot_9mm_m40", "m40", "M40_Smajser_recoil", "lock_script_556", "clip_full", "clip_down", "clip_up", "trigger", "rel_button", "lock", "Drska_Levo", ""},
      {5, "XM8", "xm8_trigger", 30, "shot_556_xm8", "xm8", "xm8_recoil_back", "xm8_lock", "xm8_027_clip_full", "xm8_clip_down", "xm8_clip_up", "xm8_027_trigger", "xm8_027_reload_part", "xm8_027_lock", "xm8_027_gunstock", ""},
      {8, "CR6A", "trigger_script", 30, "shot_556_cr6a", "cr6a", "remington_recoil", "lock_script", "clip_full", "clip_down", "clip_up", "trigger", "rel_button", "lock", "Drska_Levo", ""},
      {9, "M4A1", "M4A1_trigger", 30, "shot_556_rifle", "m4a1", "M4A1_recoil_back", "M4A1_lock", "M4A1_022_clip_full", "M4A1_clip_down", "M4A1_clip_up", "M4A1_022_trigger", "M4A1_022_reload_button", "M4A1_022_lock", "Drska_Levo", "M4A1_022_reload_panel"},
      {13, "Siggy_556", "trigger_script_556", 30, "shot_556_rifle", "s556", "Sig_556_recoil", "lock_script_556", "clip_full", "clip_down", "clip_up", "trigger", "rel_button", "lock", "Drska_Levo", ""},
      {15, "Thommy", "trigger_script_tomp", 30, "shot_45acp", "tomp", "Tompson_recoil", "", "clip_full", "clip_down", "clip_up", "trigger", "rel_button", "lock", "Drska_Levo", ""},
      {16, "M60", "trigger_script_m60", 100, "shot_762_m60", "m60", "m60_recoil", "", "clip_full", "clip_down", "clip_up", "trigger", "rel_button", "lock", "Drska_Levo", ""},
  };
  return w;
}

}  // namespace gb::models_test
