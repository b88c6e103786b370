// random.cpp: xoshiro128** seeded through splitmix64.
#include "scene/random.h"

namespace scene {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
  // Advances the caller's x, so successive calls give different values.
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}
// k must be 1 to 31, since 0 would shift by 32, which is undefined; the calls here pass 7 and 11.
std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::reseed(std::uint64_t seed) {
  std::uint64_t a = splitmix(seed), b = splitmix(seed);
  s_[0] = static_cast<std::uint32_t>(a);
  s_[1] = static_cast<std::uint32_t>(a >> 32);
  s_[2] = static_cast<std::uint32_t>(b);
  s_[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t Random::next() {
  std::uint32_t result = rotl(s_[1] * 5, 7) * 9;
  std::uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  // The order matters: this uses the s_[2] just changed above.
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 11);
  return result;
}

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  std::uint32_t span = static_cast<std::uint32_t>(hi - lo);
  // The remainder is at most span - 1, so range(2, 5) gives 2, 3 or 4.
  return lo + static_cast<int>(next() % span);
}

}  // namespace scene
