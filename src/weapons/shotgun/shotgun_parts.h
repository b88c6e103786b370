// shotgun_parts.h: what the shotgun's scripts share besides their flags: the
// names of the transparent tube's round sprites.
#pragma once

#include <string>

namespace gb::shotgun {

// A transparent tube shows its rounds as the sprites "MetakT1".."MetakT4".
inline constexpr int kTubeRounds = 4;
inline std::string tube_round_name(int i) { return "MetakT" + std::to_string(i); }

}  // namespace gb::shotgun
