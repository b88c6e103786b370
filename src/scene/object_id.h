// object_id.h: the identity of an object in a world: a slot index and the
// generation of the object that lives in it. A destroyed object's slot gets a
// new generation, so an old id no longer resolves.
#pragma once

#include <cstdint>

namespace scene {

struct ObjectId {
  std::uint32_t index = UINT32_MAX;
  std::uint32_t generation = 0;
  constexpr bool valid() const { return index != UINT32_MAX; }
  constexpr bool operator==(const ObjectId&) const = default;
};

}  // namespace scene
