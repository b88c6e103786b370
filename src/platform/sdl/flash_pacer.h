// flash_pacer.h: paces the window's white flash, the stand-in for a camera
// torch on machines without one. Photosensitivity guidelines allow at most
// three flashes in any one second, so automatic fire with the flash setting
// on must not strobe the screen at its rate of fire: a flash is shown only
// when fewer than three began in the second before it, and it never reaches
// full white. (The page's stand-in in web/js/page.js keeps the same rule.)
#pragma once

#include <array>
#include <cstddef>

namespace platform::sdl {

class FlashPacer {
 public:
  static constexpr int kMaxPerSecond = 3;
  static constexpr float kPeakOpacity = 0.35f;  // of white over the picture

  // True when a flash asked for at `now` (seconds, any steady clock) may be
  // shown; it then counts towards the limit.
  bool allow(double now) {
    std::size_t recent = 0;
    for (double t : starts_)
      if (t > now - 1.0) ++recent;
    if (recent >= kMaxPerSecond) return false;
    starts_[next_] = now;
    next_ = (next_ + 1) % starts_.size();
    return true;
  }

 private:
  // The last kMaxPerSecond flashes shown; far in the past at first.
  std::array<double, kMaxPerSecond> starts_{-1e9, -1e9, -1e9};
  std::size_t next_ = 0;
};

}  // namespace platform::sdl
