// stage_settings.h: how the gun stage's small scripts read the stage's copy
// of the settings toggles (main_init::checkKontrole_b), with an index out of
// range reading as off.
#pragma once

#include "stage/main_init.h"

namespace gb {

inline bool stage_toggle(int index) {
  const auto& t = main_init::checkKontrole_b;
  return index >= 0 && static_cast<std::size_t>(index) < t.size() && t[static_cast<std::size_t>(index)];
}

}  // namespace gb
