// weapon_cases.h: the generic-firearm weapons as the tests play them, one
// row per weapon of the weapon manifest. Written by tools/weapon_art/gen.py;
// edit tools/weapon_art/weapons.json and run the generator instead.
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

}  // namespace gb::generic_test
