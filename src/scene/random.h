// random.h: the world's seedable random numbers (xoshiro128**), so that a
// scenario with the same seed replays identically.
#pragma once

#include <cstdint>

namespace scene {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { reseed(seed); }
  void reseed(std::uint64_t seed);
  std::uint32_t next();
  // Float in [0, 1].
  float value() { return static_cast<float>(next() >> 8) / static_cast<float>(1u << 24); }
  // Float in [lo, hi].
  float range(float lo, float hi) { return lo + (hi - lo) * value(); }
  // Int in [lo, hi) ; returns lo when hi <= lo.
  int range(int lo, int hi);
  // One of 0 .. n-1 other than `last` (any of them when `last` is none of
  // them); 0 when n <= 1. For takes of a sound that must not repeat.
  int other_than(int n, int last) {
    if (n <= 1) return 0;
    if (last < 0 || last >= n) return range(0, n);
    const int k = range(0, n - 1);
    return k >= last ? k + 1 : k;
  }

 private:
  std::uint32_t s_[4];
};

}  // namespace scene
