// drag_item.cpp: dragging, target volumes, help routines and hints of the
// musket's loading items.
#include "weapons/muzzle/drag_item.h"

#include <algorithm>

#include "scene/animator.h"
#include "scene/log.h"
#include "scene/object.h"
#include "scene/resources.h"
#include "scene/world.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/muzzle/muzzle_parts.h"

namespace gb::muzzle {

// Gives the loading items their drag, target test and help hint, with each calling script passed
// in as the owner of the object and its routines. A drag switches the animator off and marks the
// insertion as dragged, while enter records whether the item is over its target. Help routines run
// on the calling script, but their ids stay here so that they can be stopped together.
void DragItem::drag(scene::Script& s) {
  scene::GameObject& o = s.object();
  if (auto* a = o.get<scene::Animator>(); a && a->enabled()) a->set_enabled(false);
  MousePress = true;
  drag_to_pointer(o, distance);
}

void DragItem::enter(const scene::GameObject& other, const char* tag) {
  // A collider with another tag leaves the flag as it was.
  if (other.compare_tag(tag)) entered = true;
}

scene::Animator* DragItem::animator(scene::Script& s) { return s.object().get<scene::Animator>(); }

void DragItem::set_animator(scene::Script& s, bool on) {
  if (auto* a = animator(s)) a->set_enabled(on);
}

void DragItem::patron_off() const { generic::one_shot(grA.get(), PatronOff); }

void DragItem::start_help(scene::Script& s, scene::Routine r) {
  // Ids of finished routines are dropped first, so the list holds only what can still be stopped.
  std::erase_if(pendingHelp, [&](scene::RoutineId id) { return !s.routine_running(id); });
  const scene::RoutineId id = s.start_routine(std::move(r));
  // A routine that has already ended by now is not kept.
  if (s.routine_running(id)) pendingHelp.push_back(id);
}

void DragItem::stop_help(scene::Script& s) {
  for (scene::RoutineId id : pendingHelp) s.stop_routine(id);
  pendingHelp.clear();
}

void DragItem::request_help(scene::Script& s, scene::Routine r) {
  // With a hint on screen, the request cancels the waiting routines and `r` is never started.
  if (!hint_shows(s.world()))
    start_help(s, std::move(r));
  else
    stop_help(s);
}

void DragItem::help_if_none(scene::Script& s, scene::Routine r) {
  if (!hint_shows(s.world())) start_help(s, std::move(r));
}

scene::GameObject* DragItem::place_hint(scene::World& w, const scene::Vec3* local) const {
  scene::GameObject* parent = GO_To_Transform.get();
  scene::TemplatePtr tpl = w.resources().load_template(kHintTemplate);
  if (!tpl || !parent) {
    scene::log().warning("muzzle.no_hint", std::string("no help hint: ") + (tpl ? "no hint parent" : "no \"HelpMe\" template"));
    return nullptr;
  }
  scene::GameObject& h = w.instantiate(tpl, parent->local_position(), scene::Quat{});
  h.set_parent(parent, true);
  h.set_local_scale({kHintScale, kHintScale, kHintScale});
  // Only x and y are taken: a `local` of (3, 4, 7) puts the hint at (3, 4, 0).
  if (local) h.set_local_position({local->x, local->y, 0});
  return &h;
}

bool hint_shows(const scene::World& w) { return w.find(kHintCopy) != nullptr; }

}  // namespace gb::muzzle
