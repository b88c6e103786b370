// component.h: base of every part an object carries (audio source, sprite
// renderer, script, ...). A component lives exactly as long as its object.
#pragma once

#include <cstdint>

namespace scene {

class GameObject;
class World;

using TypeId = std::uint32_t;

namespace detail {
TypeId next_type_id();
}

// A small integer per component class, used by GameObject::get<T>().
template <class T>
TypeId type_id() {
  static const TypeId id = detail::next_type_id();
  return id;
}

class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& object() const { return *owner_; }
  World& world() const;
  TypeId type() const { return type_; }
  bool enabled() const { return enabled_; }
  virtual void set_enabled(bool on) { enabled_ = on; }
  // True when the component is enabled and its object is active in the scene.
  bool is_active_and_enabled() const;

  // Called by the world when the object becomes active / inactive in the
  // scene (components that take part in the frame register themselves).
  virtual void on_activate() {}
  virtual void on_deactivate() {}

 protected:
  bool enabled_ = true;

 private:
  friend class GameObject;
  GameObject* owner_ = nullptr;
  TypeId type_ = 0;
};

}  // namespace scene
