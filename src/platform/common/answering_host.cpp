// answering_host.cpp: host answers queued and addressed to their receivers.
#include "platform/common/answering_host.h"

#include "scene/object.h"
#include "scene/script.h"
#include "scene/world.h"

namespace platform {

namespace {

// Matches each answer to the receiver table by method name and queues it, then turns the receiving
// class into a concrete object name when the queue is polled. Because the walk over the object
// tree happens in poll, objects created or switched off after the answer was queued are taken into
// account.
bool carries(const scene::GameObject& o, const std::string& script_class) {
  for (const scene::Script* s : o.scripts())
    if (s->class_name() == script_class) return true;
  return false;
}

// Depth first, an object before its children. An inactive or destroyed object ends the search of
// its whole subtree.
const scene::GameObject* find_carrier(const scene::GameObject& o, const std::string& script_class) {
  if (!o.active_in_hierarchy() || o.destroyed()) return nullptr;
  if (carries(o, script_class)) return &o;
  for (const scene::GameObject* ch : o.children())
    if (const scene::GameObject* f = find_carrier(*ch, script_class)) return f;
  return nullptr;
}

}  // namespace

const scene::HostReceiver* AnsweringHost::receiver(const std::string& method) const {
  for (const scene::HostReceiver& r : receivers_)
    if (method == r.method) return &r;
  return nullptr;
}

bool AnsweringHost::answer(const std::string& method, const std::string& arg) {
  const scene::HostReceiver* r = receiver(method);
  if (!r) return false;
  queued_.push_back({r->script_class, method, arg});
  return true;
}

std::vector<scene::HostCallback> AnsweringHost::poll() {
  std::vector<scene::HostCallback> out;
  // The swap empties the queue, so an answer is handed out once.
  out.swap(queued_);
  for (scene::HostCallback& cb : out) {
    const scene::HostReceiver* r = receiver(cb.method);
    cb.object = receiver_object(world_, cb.object, r ? r->object : cb.object);
  }
  return out;
}

std::string AnsweringHost::receiver_object(const scene::World* world, const std::string& script_class,
                                           const std::string& fallback) {
  if (!world) return fallback;
  for (const scene::GameObject* root : world->roots()) {
    const scene::GameObject* o = find_carrier(*root, script_class);
    // With two objects named "Panel", find may return the other one; the path is then used
    // instead.
    if (!o) continue;
    // The world delivers by name (or path): the name only when it finds this object.
    return world->find(o->name()) == o ? o->name() : o->path();
  }
  return fallback;
}

}  // namespace platform
