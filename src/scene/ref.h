// ref.h: handles that know when their object is gone. A script keeps a Ref (or
// a CRef to one of an object's components) instead of a raw pointer; after the
// object is destroyed the handle resolves to null, and using it through -> is
// reported as a missing object instead of touching freed memory.
#pragma once

#include <stdexcept>
#include <string>

#include "scene/object_id.h"

namespace scene {

class GameObject;
class World;

// Thrown when a script uses a handle whose object is gone (or was never set);
// the engine catches it around every handler and routine step and logs it.
class MissingObject : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Ref {
 public:
  Ref() = default;
  Ref(GameObject* o);  // NOLINT: implicit on purpose, null allowed
  Ref(std::nullptr_t) {}

  GameObject* get() const;
  GameObject* operator->() const { return checked(); }
  GameObject& operator*() const { return *checked(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return world_ == o.world_ && id_ == o.id_; }
  bool operator==(const GameObject* o) const { return get() == o; }
  ObjectId id() const { return id_; }
  void reset() { world_ = nullptr; id_ = {}; }

 private:
  GameObject* checked() const;
  World* world_ = nullptr;
  ObjectId id_{};
};

// A component of an object, valid while that object lives.
template <class T>
class CRef {
 public:
  CRef() = default;
  CRef(std::nullptr_t) {}
  CRef(T* c);  // NOLINT
  T* get() const { return obj_.get() ? ptr_ : nullptr; }
  T* operator->() const {
    if (T* p = get()) return p;
    throw MissingObject("a component reference is empty or its object was destroyed");
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  Ref object() const { return obj_; }

 private:
  Ref obj_;
  T* ptr_ = nullptr;
};

}  // namespace scene
