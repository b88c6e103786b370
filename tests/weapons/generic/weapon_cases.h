// weapon_cases.h: the generic-firearm weapons and extra models as the tests
// play them, one row per row of the weapon manifest. Written by
// tools/weapon_art/gen.py; edit tools/weapon_art/weapons.json and run the
// generator instead.
#pragma once

#include <vector>

namespace gb::generic_test {

struct WeaponCase {
  int index;
  const char* root;   // the template's root object
  int capacity;
  const char* shot;   // recipe name; takes end in _1.._3
  bool hammer;        // a visible hammer
  bool safety;        // a safety lever (action button 3)
  bool sniper;        // bolt action
  const char* recoil; // the holder's recoil clip
  const char* model = "";  // an extra model's template, shown at the place `index`
};

inline const std::vector<WeaponCase>& seven() {
  static const std::vector<WeaponCase> w = {
      {17, "M9_22_Plastic", 10, "shot_22lr", true, true, false, "PistolRecoil"},
      {18, "Crna_Strela", 5, "shot_127", false, false, true, "m93_recoil"},
      {19, "M1_Carbine", 15, "shot_30carbine", false, true, false, "M1_Carbine_Recoil"},
      {20, "Webley_MK1", 7, "shot_380", true, true, false, "webley_recoil"},
      {21, "ZfG38", 100, "shot_792", false, false, false, "ZfG38_recoil"},
      {23, "Springfield", 19, "shot_9mm", false, true, false, "springfild_recoil"},
      {24, "MPX", 30, "shot_9mm_carbine", false, true, false, "mpx_recoil"},
  };
  return w;
}

// The extra models of the generic firearm.
inline const std::vector<WeaponCase>& extra_models() {
  static const std::vector<WeaponCase> w = {
      {24, "Trainer_22", 25, "shot_22lr", false, true, false, "M4 22 Recoil", "Weapons/Trainer_22"},
      {24, "Scout_22", 10, "shot_22lr", false, true, false, "M1 22 Recoil", "Weapons/Scout_22"},
      {24, "Starter_Nine", 8, "shot_9pak", true, true, false, "Pak 9 recoil", "Weapons/Starter_Nine"},
      {24, "Steppe_47", 30, "shot_762x39", false, true, false, "ak47_recoil", "Weapons/Steppe_47"},
  };
  return w;
}

}  // namespace gb::generic_test
