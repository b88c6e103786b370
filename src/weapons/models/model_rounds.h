// model_rounds.h: the objects through which a per-model action (a pistol's
// slide, a rifle's handle) ejects an unfired round: the particle emitter that
// throws it, and the round shown in the port until it goes.
#pragma once

namespace gb::model_rounds {

inline constexpr const char* kRoundsName = "Meci";
inline constexpr const char* kDummyRoundName = "Metak11";

}  // namespace gb::model_rounds
