// stage_settings.h: how the gun stage's small scripts read the stage's copy
// of the settings toggles (main_init::checkKontrole_b), with an index out of
// range reading as off, the mixer group that the chosen sound surroundings
// put a shot in, the pitch that the game speed gives every sound, and which
// of the weapons' two placements of their effects the screen takes.
#pragma once

#include <algorithm>

#include "scene/camera.h"
#include "scene/world.h"
#include "shell/settings_toggle.h"
#include "stage/main_init.h"

namespace gb {

inline bool stage_toggle(SettingsToggle t) { return is_on(main_init::checkKontrole_b, t); }

// "forest", "city" or "default" (the surroundings toggles): a shot played in
// that group is heard with the surroundings' reverb and echoes.
inline const char* surroundings_group() {
  return stage_toggle(SettingsToggle::forest) ? "forest" : stage_toggle(SettingsToggle::city) ? "city" : "default";
}

// The game speed, but never below main_init::kMinPitch: a script that sets a
// sound's own pitch multiplies it by this, so slow motion lowers it too.
inline float stage_pitch(const scene::World& w) { return std::max(w.time().time_scale, main_init::kMinPitch); }

// A screen at least this wide (width / height, as the main camera shows it)
// takes the wide placement of a weapon's effects ("RainGO"), a narrower one
// the narrow placement.
inline constexpr float kWideScreen = 1.55f;
inline bool stage_wide_screen(const scene::World& w) {
  const scene::Camera* cam = w.main_camera();
  return (cam ? cam->aspect() : w.input().aspect()) >= kWideScreen;
}

}  // namespace gb
