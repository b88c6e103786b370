// object.h: a scene object: name, tag, active flag, place in the hierarchy,
// transform (local position, quaternion rotation, scale; cached world matrix),
// an optional UI rectangle, and its components and scripts.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scene/component.h"
#include "scene/math.h"
#include "scene/object_id.h"
#include "scene/ref.h"

namespace scene {

class Script;

// Layout of a UI element inside its parent's rectangle (canvas units).
struct RectLayout {
  Vec2 anchor_min{0.5f, 0.5f};
  Vec2 anchor_max{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 size_delta{100, 100};
  Vec3 anchored_position{};  // z is kept for scripts that set it
};

class GameObject {
 public:
  GameObject(World& world, ObjectId id, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& world() const { return *world_; }
  ObjectId id() const { return id_; }
  // Creation order in the world (later objects are drawn and hit on top at equal depth).
  long order() const { return order_; }

  const std::string& name() const { return name_; }
  void set_name(std::string name);
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag);
  bool compare_tag(const std::string& t) const { return tag_ == t; }

  // Activation. Activating runs load (once) and enable of the scripts that
  // become active, at once; deactivating runs disable and stops routines.
  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  void set_active(bool on);
  bool destroyed() const { return destroyed_; }

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  std::size_t child_count() const { return children_.size(); }
  GameObject* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  // Direct child by name, or a path "a/b/c" below this object; finds inactive ones too.
  GameObject* find(std::string_view path) const;
  // First object of the subtree (this one included) with that name / tag.
  GameObject* find_in_subtree(const std::string& name) const;
  GameObject* find_tag_in_subtree(const std::string& tag) const;
  // Reparents; keep_world keeps the world placement (position, rotation, scale).
  void set_parent(GameObject* parent, bool keep_world = true);
  bool is_descendant_of(const GameObject* o) const;
  std::size_t sibling_index() const;
  // "Root/Child/This".
  std::string path() const;

  // Transform.
  Vec3 local_position() const { return local_position_; }
  Quat local_rotation() const { return local_rotation_; }
  Vec3 local_scale() const { return local_scale_; }
  Vec3 local_euler() const { return local_rotation_.euler_angles(); }
  void set_local_position(Vec3 p);
  void set_local_rotation(Quat q);
  void set_local_euler(Vec3 degrees) { set_local_rotation(Quat::euler(degrees)); }
  void set_local_scale(Vec3 s);
  void translate(Vec3 d) { set_local_position(local_position_ + d); }
  // Rotates about the local axes by euler degrees (applied after the current rotation).
  void rotate(Vec3 degrees) { set_local_rotation(local_rotation_ * Quat::euler(degrees)); }

  Vec3 position() const;  // world position
  Quat rotation() const;  // world rotation
  Vec3 euler() const { return rotation().euler_angles(); }
  Vec3 lossy_scale() const;
  void set_position(Vec3 world_pos);
  void set_rotation(Quat world_rot);
  const Mat4& world_matrix() const;
  const Mat4& world_inverse() const;  // cached like the world matrix

  // UI rectangle (objects under a canvas). Null for world objects.
  RectLayout* rect() { return rect_.get(); }
  const RectLayout* rect() const { return rect_.get(); }
  RectLayout& make_rect();
  Vec3 anchored_position() const { return rect_ ? rect_->anchored_position : Vec3{}; }
  void set_anchored_position(Vec3 p);

  // Components.
  template <class T, class... A>
  T& add(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    attach(std::move(c), type_id<T>());
    return ref;
  }
  template <class T>
  T* get() const {
    const TypeId t = type_id<T>();
    for (auto& c : components_)
      if (c->type() == t) return static_cast<T*>(c.get());
    return nullptr;
  }
  // First T in this object or its descendants (inactive ones included).
  template <class T>
  T* get_in_children() const {
    if (T* c = get<T>()) return c;
    for (GameObject* ch : children_)
      if (T* c = ch->get_in_children<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  const std::vector<Script*>& scripts() const { return scripts_; }
  // Attaches a component created elsewhere (asset loader, script factory).
  Component& attach(std::unique_ptr<Component> c, TypeId type);

 private:
  friend class World;
  void mark_world_dirty();
  void update_active_in_hierarchy(bool parent_active);
  void refresh_active_recursive(bool parent_active, std::vector<GameObject*>& changed);

  World* world_;
  ObjectId id_;
  std::string name_;
  std::string tag_;
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;
  bool destroyed_ = false;
  bool loaded_ = false;
  long order_ = 0;  // has been activated (scripts track their own load)
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;

  Vec3 local_position_{};
  Quat local_rotation_{};
  Vec3 local_scale_{1, 1, 1};
  mutable Mat4 world_matrix_;
  mutable bool world_dirty_ = true;
  mutable Mat4 world_inverse_;
  mutable bool inverse_dirty_ = true;
  std::unique_ptr<RectLayout> rect_;

  std::vector<std::unique_ptr<Component>> components_;
  std::vector<Script*> scripts_;
};

}  // namespace scene

namespace scene {
template <class T>
CRef<T>::CRef(T* c) : obj_(c ? &c->object() : nullptr), ptr_(c) {}
}  // namespace scene
