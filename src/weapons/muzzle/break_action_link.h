// break_action_link.h: the break-action launcher's flags that the
// muzzle-loader's trigger reads (an open barrel, a loaded round) and clears
// when it starts, so that a launcher left loaded never changes how the
// musket's dry pulls behave.
#pragma once

namespace gb::muzzle::break_action {

// Stand-ins until the launcher's own flags are in the game.
inline bool barOpened = false;
inline bool grIn = false;

inline bool barrel_open() { return barOpened; }
inline bool round_loaded() { return grIn; }
inline void clear_at_musket_start() {
  barOpened = false;
  grIn = false;
}

}  // namespace gb::muzzle::break_action
