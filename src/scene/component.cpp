// component.cpp: component type ids and the shared component helpers.
#include "scene/component.h"

#include "scene/object.h"

namespace scene {

namespace detail {
TypeId next_type_id() {
  static TypeId next = 0;
  return ++next;
}
}  // namespace detail

World& Component::world() const { return owner_->world(); }

bool Component::is_active_and_enabled() const { return enabled_ && owner_ && owner_->active_in_hierarchy(); }

}  // namespace scene
