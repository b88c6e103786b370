// object.cpp: scene objects: naming, activation, hierarchy and transforms.
#include "scene/object.h"

#include <algorithm>

#include "scene/script.h"
#include "scene/world.h"

namespace scene {

GameObject::GameObject(World& world, ObjectId id, std::string name) : world_(&world), id_(id), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::set_name(std::string name) {
  if (name == name_) return;
  // Removal must run while name_ still holds the old name, and the add once it holds the new one.
  world_->index_remove(this);
  name_ = std::move(name);
  world_->index_add(this);
}

void GameObject::set_tag(std::string tag) { tag_ = std::move(tag); }

void GameObject::set_active(bool on) {
  if (destroyed_) return;
  active_self_ = on;
  // Roots count as having an active parent.
  bool parent_active = parent_ ? parent_->active_in_hierarchy_ : true;
  update_active_in_hierarchy(parent_active);
}

namespace {
// Scratch lists for activation walks, one per nesting level (a load or enable
// handler may activate other objects), reused so activation does not allocate.
std::vector<std::unique_ptr<std::vector<GameObject*>>> g_changed;
std::size_t g_changed_depth = 0;
}  // namespace

// Works in two passes: the flags of the whole subtree are settled first, then the world is told
// about each object that changed. Handlers therefore see consistent flags on objects further down
// the list.
void GameObject::update_active_in_hierarchy(bool parent_active) {
  if (g_changed.size() <= g_changed_depth) g_changed.push_back(std::make_unique<std::vector<GameObject*>>());
  // The list lives on the heap behind a unique_ptr, so this reference survives g_changed growing
  // in a nested walk.
  std::vector<GameObject*>& changed = *g_changed[g_changed_depth];
  changed.clear();
  refresh_active_recursive(parent_active, changed);
  // Raised before handlers run, so a nested walk takes the next list instead of clearing this one.
  // Leave lowers it on each way out, exceptions included.
  ++g_changed_depth;
  struct Leave {
    ~Leave() { --g_changed_depth; }
  } leave;
  // Activation runs top-down in the order collected (parents before children).
  for (std::size_t i = 0; i < changed.size(); ++i) {
    // An earlier handler may have destroyed or toggled this object, so its present flags decide
    // the call, not those at collection time. The pointers must stay valid for the whole walk.
    GameObject* o = changed[i];
    if (o->destroyed_) continue;
    if (o->active_in_hierarchy_)
      world_->on_activated(o);
    else
      world_->on_deactivated(o);
  }
}

void GameObject::refresh_active_recursive(bool parent_active, std::vector<GameObject*>& changed) {
  // An object switched on under an inactive parent stays inactive, so only real changes of the
  // combined state are collected.
  bool now = parent_active && active_self_ && !destroyed_;
  if (now != active_in_hierarchy_) {
    active_in_hierarchy_ = now;
    changed.push_back(this);
  }
  for (GameObject* c : children_) c->refresh_active_recursive(now, changed);
}

GameObject* GameObject::find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "/a//b" equals "a/b", and an empty path returns this object.
    if (part.empty()) continue;
    const GameObject* next = nullptr;
    for (GameObject* c : cur->children_)
      if (!c->destroyed_ && c->name_ == part) {
        // The first live match is final: if two children are called "a", "a/b" looks only under
        // the first.
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<GameObject*>(cur);
}

// Depth-first, parents before children. A destroyed object is not returned itself, but its
// children are still searched.
GameObject* GameObject::find_in_subtree(const std::string& name) const {
  if (name_ == name && !destroyed_) return const_cast<GameObject*>(this);
  for (GameObject* c : children_)
    if (GameObject* f = c->find_in_subtree(name)) return f;
  return nullptr;
}

GameObject* GameObject::find_tag_in_subtree(const std::string& tag) const {
  if (tag_ == tag && !destroyed_) return const_cast<GameObject*>(this);
  for (GameObject* c : children_)
    if (GameObject* f = c->find_tag_in_subtree(tag)) return f;
  return nullptr;
}

bool GameObject::is_descendant_of(const GameObject* o) const {
  for (const GameObject* p = parent_; p; p = p->parent_)
    if (p == o) return true;
  return false;
}

std::size_t GameObject::sibling_index() const {
  const auto& list = parent_ ? parent_->children_ : world_->roots_;
  auto it = std::find(list.begin(), list.end(), this);
  // Equals the list's size if the object is not in it.
  return static_cast<std::size_t>(it - list.begin());
}

std::string GameObject::path() const {
  std::string p = name_;
  for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
  return p;
}

void GameObject::set_parent(GameObject* parent, bool keep_world) {
  // Refuses itself or a descendant as the new parent, since a cycle would make the walks up and
  // down the tree endless.
  if (parent == parent_ || parent == this || (parent && parent->is_descendant_of(this))) return;
  // The world placement must be read before parent_ changes, because it is derived from the old
  // chain.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossy_scale();
  auto& old_list = parent_ ? parent_->children_ : world_->roots_;
  // The object leaves its old list and goes to the end of the new one, so it becomes the last
  // sibling.
  old_list.erase(std::remove(old_list.begin(), old_list.end(), this), old_list.end());
  parent_ = parent;
  (parent_ ? parent_->children_ : world_->roots_).push_back(this);
  if (keep_world) {
    if (parent_) {
      Quat pr = parent_->rotation();
      Vec3 ps = parent_->lossy_scale();
      // World rotation is parent * local, so the local one is inverse(parent) * world.
      local_rotation_ = (pr.inverse() * wr).normalized();
      // Divides per axis: world scale 6 under a parent scale of 2 gives 3. A zero parent axis
      // gives 0 instead of a division by zero.
      local_scale_ = {ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0};
      local_position_ = parent_->world_matrix().inverse().transform_point(wp);
    } else {
      local_rotation_ = wr;
      local_scale_ = ws;
      local_position_ = wp;
    }
  }
  // Needed with or without keep_world: the cached matrix was built from the old parent.
  mark_world_dirty();
  // The new parent may differ in activity, so moving an object can run its activation or
  // deactivation.
  update_active_in_hierarchy(parent_ ? parent_->active_in_hierarchy_ : true);
}

void GameObject::mark_world_dirty() {
  // A dirty object's descendants are all dirty already: computing any of
  // their matrices would have cleaned this one first.
  if (world_dirty_) return;
  world_dirty_ = true;
  inverse_dirty_ = true;
  for (GameObject* c : children_) c->mark_world_dirty();
}

void GameObject::set_local_position(Vec3 p) {
  local_position_ = p;
  mark_world_dirty();
}
void GameObject::set_local_rotation(Quat q) {
  // Normalizing on each set stops rounding errors from building up over repeated rotate() calls;
  // Mat4::trs and Quat::inverse need unit length.
  local_rotation_ = q.normalized();
  mark_world_dirty();
}
void GameObject::set_local_scale(Vec3 s) {
  local_scale_ = s;
  mark_world_dirty();
}

// Computed on demand. Asking the parent first cleans the whole chain above, which is what lets
// mark_world_dirty() stop at an object already dirty. The reference points at the cache, so its
// contents change with later moves.
const Mat4& GameObject::world_matrix() const {
  if (world_dirty_) {
    Mat4 local = Mat4::trs(local_position_, local_rotation_, local_scale_);
    world_matrix_ = parent_ ? parent_->world_matrix() * local : local;
    world_dirty_ = false;
  }
  return world_matrix_;
}

const Mat4& GameObject::world_inverse() const {
  // inverse_dirty_ stays set after world_matrix() has cleaned the matrix alone, so a stale inverse
  // is still noticed.
  if (inverse_dirty_ || world_dirty_) {
    world_inverse_ = world_matrix().inverse();
    inverse_dirty_ = false;
  }
  return world_inverse_;
}

Vec3 GameObject::position() const { return world_matrix().translation(); }

Quat GameObject::rotation() const {
  Quat q = local_rotation_;
  // Multiplies the local rotations up the chain rather than reading the matrix, so scale cannot
  // distort the result.
  for (const GameObject* p = parent_; p; p = p->parent_) q = p->local_rotation_ * q;
  return q.normalized();
}

Vec3 GameObject::lossy_scale() const {
  Vec3 s = local_scale_;
  // A plain per-axis product that ignores rotation, so it is inexact when a rotated object sits
  // under a parent with uneven scale.
  for (const GameObject* p = parent_; p; p = p->parent_) s = Vec3::scale(s, p->local_scale_);
  return s;
}

void GameObject::set_position(Vec3 wp) {
  // Brings the world point into the parent's space: under an unrotated parent at x = 10 with scale
  // 2, world x = 14 becomes local x = 2.
  local_position_ = parent_ ? parent_->world_matrix().inverse().transform_point(wp) : wp;
  mark_world_dirty();
}

void GameObject::set_rotation(Quat wr) {
  local_rotation_ = parent_ ? (parent_->rotation().inverse() * wr).normalized() : wr.normalized();
  mark_world_dirty();
}

RectLayout& GameObject::make_rect() {
  if (!rect_) rect_ = std::make_unique<RectLayout>();
  return *rect_;
}

// Creates the rectangle if there is none, so rect() is non-null from then on.
void GameObject::set_anchored_position(Vec3 p) { make_rect().anchored_position = p; }

// Takes ownership. get<T>() compares type exactly and then uses a static_cast, so type must be the
// id of the component's concrete class.
Component& GameObject::attach(std::unique_ptr<Component> c, TypeId type) {
  c->owner_ = this;
  c->type_ = type;
  Component& ref = *c;
  components_.push_back(std::move(c));
  // scripts_ holds plain pointers to components owned by components_, so the two lists must stay
  // in step.
  if (auto* s = dynamic_cast<Script*>(&ref)) scripts_.push_back(s);
  // Runs last, so the component already has its owner and can be found through get(). On an
  // inactive object this call is skipped.
  if (active_in_hierarchy_) ref.on_activate();
  return ref;
}

}  // namespace scene
