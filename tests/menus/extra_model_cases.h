// extra_model_cases.h: the extra models of the weapon manifest as the tests
// open and fire them, in the order of their page. Written by
// tools/weapon_art/gen.py; edit tools/weapon_art/weapons.json and run the
// generator instead.
#pragma once

#include <string>
#include <vector>

namespace gb::extra_models_test {

struct ExtraModelCase {
  std::string name;                // as its entry and the stage's name label show it
  std::string root;                // its template, the created weapon's root
  std::string shot;                // the shot recipe; takes end in _1.._3
  std::vector<int> buttons;        // the action buttons the stage shows
  std::vector<std::string> smoke;  // runner steps that fire one shot
};

inline const std::vector<ExtraModelCase>& models() {
  static const std::vector<ExtraModelCase> m = {
      {"Ranch Lever 12", "Ranch_Lever_12", "shot_12ga", {1, 2, 3, 5}, {"button 5", "wait 1.4", "button 2", "wait 0.6", "button 3", "wait 0.3", "button 3", "wait 0.3", "button 1", "wait 0.5"}},
      {"Chainsaw 500", "Chainsaw_500", "shot_12ga_pump", {1, 2, 3, 4, 5}, {"button 5", "wait 1.4", "button 2", "wait 0.4", "button 2", "wait 0.4", "button 1", "wait 0.5"}},
      {"Service Six", "Service_Six", "shot_357", {1, 2, 3, 5, 6}, {"button 3", "wait 0.5", "button 5", "wait 1.5", "button 3", "wait 0.5", "button 1", "wait 0.6"}},
      {"Pocket Five", "Pocket_Five", "shot_38spl", {1, 2, 3, 5, 6}, {"button 3", "wait 0.5", "button 5", "wait 1.5", "button 3", "wait 0.5", "button 1", "wait 0.6"}},
      {"Trainer 22", "Trainer_22", "shot_22lr", {1, 2, 3, 4}, {"button 4", "wait 0.2", "button 4", "wait 0.3", "button 2", "wait 0.6", "button 3", "wait 0.3", "button 1", "wait 0.5"}},
      {"Scout 22", "Scout_22", "shot_22lr", {1, 2, 3, 4}, {"button 4", "wait 0.2", "button 4", "wait 0.3", "button 2", "wait 0.6", "button 3", "wait 0.3", "button 1", "wait 0.5"}},
      {"Starter Nine", "Starter_Nine", "shot_9pak", {1, 2, 3, 4}, {"button 4", "wait 0.2", "button 4", "wait 0.3", "button 2", "wait 0.6", "button 3", "wait 0.3", "button 1", "wait 0.5"}},
      {"Steppe 47", "Steppe_47", "shot_762x39", {1, 2, 3, 4}, {"button 4", "wait 0.2", "button 4", "wait 0.3", "button 2", "wait 0.6", "button 3", "wait 0.3", "button 1", "wait 0.5"}},
      {"Patrol 12", "Patrol_12", "shot_12ga", {1, 2, 5}, {"button 5", "wait 1.0", "button 2", "wait 0.6", "button 1", "wait 0.5"}},
      {"Stainless 44", "Stainless_44", "shot_44mag", {1, 2, 3, 5, 6}, {"button 3", "wait 0.5", "button 5", "wait 1.5", "button 3", "wait 0.5", "button 1", "wait 0.6"}},
      {"AK-007", "AK_007", "shot_762x39_ak", {1, 2, 3, 4}, {"button 4", "wait 0.5", "button 2", "wait 0.5", "button 3", "wait 0.3", "button 1", "wait 1.5"}},
  };
  return m;
}

}  // namespace gb::extra_models_test
