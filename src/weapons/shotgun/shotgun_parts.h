// shotgun_parts.h: what the shotgun's scripts share besides their flags: the
// names of the transparent tube's round sprites, the screen's aspect for the
// wide and narrow placements, and the pitch factor of the game speed.
#pragma once

#include <algorithm>
#include <string>

#include "scene/camera.h"
#include "scene/world.h"
#include "stage/main_init.h"

namespace gb::shotgun {

// A transparent tube shows its rounds as the sprites "MetakT1".."MetakT4".
inline constexpr int kTubeRounds = 4;
inline std::string tube_round_name(int i) { return "MetakT" + std::to_string(i); }

// Screens at least this wide (width / height) get the wide placements.
inline constexpr float kWideAspect = 1.55f;
inline bool wide_screen(const scene::World& w) {
  const scene::Camera* cam = w.main_camera();
  return (cam ? cam->aspect() : w.input().aspect()) >= kWideAspect;
}

// Pitches set by the shotgun's scripts follow the game speed, as the stage's
// own do (slow motion lowers them, never below the stage's floor).
inline float speed_pitch(const scene::World& w) { return std::max(w.time().time_scale, main_init::kMinPitch); }

}  // namespace gb::shotgun
