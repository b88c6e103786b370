// settings_toggle.h: the 20 settings toggles ("checkKontrole", one entry per
// toggle of the settings panel) by what each one does. The indices are the
// stored layout, so they never change; the ones not named do nothing.
#pragma once

#include <cstddef>
#include <vector>

namespace gb {

enum class SettingsToggle : int {
  vibrate = 0,         // the phone vibrates on every shot
  slow_motion = 2,     // gun stage copy only: the game speed is below slow motion's limit
  mirror = 3,          // mirrored view
  unlimited_ammo = 5,  // weapons never run out of rounds
  loop_0 = 6,          // background sound loops 0..4 play
  loop_1 = 7,
  loop_2 = 8,
  loop_3 = 9,
  particles_2 = 10,    // ambient particle objects 2, 1, 0 are active
  particles_1 = 11,
  particles_0 = 12,
  forest = 14,         // forest surroundings: picture and the shot's output group
  city = 15,           // city surroundings (when forest is off)
  music = 16,          // the menu music plays; on after the very first start
  loop_4 = 18,
};

// How many toggles are stored.
inline constexpr int kSettingsToggleCount = 20;

inline constexpr std::size_t index_of(SettingsToggle t) { return static_cast<std::size_t>(t); }

// Entry `t` of a copy of the toggles; an entry past its end reads as off.
inline bool is_on(const std::vector<bool>& toggles, SettingsToggle t) {
  return index_of(t) < toggles.size() && toggles[index_of(t)];
}

// The 20 toggles with exactly those in `on` switched on.
inline std::vector<bool> toggles_with(const std::vector<SettingsToggle>& on) {
  std::vector<bool> t(kSettingsToggleCount, false);
  for (SettingsToggle s : on) t[index_of(s)] = true;
  return t;
}

}  // namespace gb
