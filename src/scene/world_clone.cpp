// world_clone.cpp: World::instantiate of a live object: a copy of the object
// and its subtree, built inactive and activated once complete (world.h says
// what is copied; each component kind's description says how).
#include "scene/component_class.h"
#include "scene/log.h"
#include "scene/script.h"
#include "scene/world.h"

namespace scene {

namespace {

void collect(const GameObject& o, std::vector<const GameObject*>& out) {
  if (o.destroyed()) return;
  out.push_back(&o);
  for (const GameObject* c : o.children()) collect(*c, out);
}

}  // namespace

GameObject& World::instantiate(const GameObject& original, GameObject* parent) {
  // The subtree, parents before children, taken before anything is made: the
  // copy may be placed inside the original's own subtree.
  std::vector<const GameObject*> nodes;
  collect(original, nodes);
  CopyMap map;
  GameObject* root = nullptr;
  for (const GameObject* n : nodes) {
    const bool is_root = n == &original;
    GameObject& o = create(is_root ? n->name() + "(Clone)" : n->name(), is_root ? parent : map.at(n->parent()));
    // The root waits inactive until the whole copy is built.
    o.set_active(is_root ? false : n->active_self());
    o.set_tag(n->tag());
    o.set_local_position(n->local_position());
    o.set_local_rotation(n->local_rotation());
    o.set_local_scale(n->local_scale());
    if (const RectLayout* r = n->rect()) o.make_rect() = *r;
    map[n] = &o;
    if (is_root) root = &o;
  }
  if (!parent) {
    root->set_position(original.position());
    root->set_rotation(original.rotation());
  }
  for (const GameObject* n : nodes) {
    GameObject& o = *map.at(n);
    for (const auto& c : n->components()) {
      if (auto* s = dynamic_cast<const Script*>(c.get())) {
        const ScriptClassBase* cls = s->script_class();
        if (!cls) {
          log().warning("clone.unknown_script", "copy of \"" + n->path() + "\": a script without a class is left out");
          continue;
        }
        std::unique_ptr<Script> fresh = cls->create();
        fresh->enabled_ = s->enabled();
        attach_script(o, std::move(fresh), cls);
      } else if (const ComponentClassBase* kind = component_class_of(*c)) {
        kind->copy(*c, o, map).set_enabled(c->enabled());
      } else {
        log().warning("clone.unknown_component",
                      "copy of \"" + n->path() + "\": a component of a kind that cannot be copied is left out");
      }
    }
  }
  if (original.active_self()) root->set_active(true);
  emit("created", root);
  return *root;
}

}  // namespace scene
