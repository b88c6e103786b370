// time.h: the world's clocks, sampled once per frame. Game time follows the
// time scale (slow motion); real time does not.
#pragma once

namespace scene {

struct Time {
  double time = 0;            // game time in seconds since the world began
  float delta = 0;            // game seconds of this frame (scaled)
  float unscaled_delta = 0;   // real seconds of this frame
  double real_time = 0;       // real seconds since the world began
  float time_scale = 1;       // game speed; 0 pauses game time
  long frame = 0;             // frames run so far (the first frame is 1)
};

}  // namespace scene
