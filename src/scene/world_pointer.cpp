// world_pointer.cpp: the pointer step of the frame. The primary finger goes
// down on the topmost UI element or, when no UI element takes it, on the
// nearest collider; press, drag, hover and release follow that press.
#include <algorithm>

#include "scene/camera.h"
#include "scene/collider.h"
#include "scene/script.h"
#include "scene/ui.h"
#include "scene/world.h"

namespace scene {

namespace {
// Kept local to this file: send_ui takes the kind as a plain int, so the header needs no knowledge
// of these names.
enum UiKind { ui_enter, ui_exit, ui_down, ui_up, ui_click, ui_drag };

EventTrigger::Kind trigger_kind(int k) {
  switch (k) {
    case ui_enter: return EventTrigger::Kind::pointer_enter;
    case ui_exit: return EventTrigger::Kind::pointer_exit;
    case ui_down: return EventTrigger::Kind::pointer_down;
    case ui_up: return EventTrigger::Kind::pointer_up;
    case ui_click: return EventTrigger::Kind::pointer_click;
    default: return EventTrigger::Kind::drag;
  }
}
}  // namespace

// Turns the screen point into a world point through the main camera and tests x and y against the
// enabled colliders; depth only ranks the hits. Without a camera nothing can be hit.
GameObject* World::hit_collider(Vec2 screen) const {
  Camera* cam = main_camera();
  if (!cam) return nullptr;
  Vec3 wp = cam->screen_to_world(screen);
  GameObject* best = nullptr;
  float best_z = 0;
  long best_order = 0;
  for (Collider2D* c : colliders_.items()) {
    if (!c->enabled() || !c->contains(wp.xy())) continue;
    GameObject& o = c->object();
    float z = o.position().z;  // the camera looks along +z: smaller z is nearer
    long order = o.order();  // ties: the later-created object is on top
    // Depths within 1e-4 count as equal, so float noise does not decide. With z 2.0 and 2.00005
    // the higher order wins; with 2.0 and 1.5 the one at 1.5 wins whatever its order.
    if (!best || z < best_z - 1e-4f || (std::abs(z - best_z) <= 1e-4f && order > best_order)) {
      best = &o;
      best_z = z;
      best_order = order;
    }
  }
  return best;
}

// Ranks the graphics under the point by canvas sort order first and by their own order second, so
// a graphic of order 3 on a canvas sorted 1 beats one of order 90 on a canvas sorted 0.
Graphic* World::hit_graphic(Vec2 screen) const {
  Graphic* best = nullptr;
  int best_sort = 0;
  for (Graphic* g : graphics_.items()) {
    // Invisible images still catch touches (scenes use them as hit areas).
    if (!g->enabled() || !g->raycast_target) continue;
    Vec2 mn, mx;
    if (!ui_screen_rect(g->object(), mn, mx)) continue;
    if (screen.x < mn.x || screen.x > mx.x || screen.y < mn.y || screen.y > mx.y) continue;
    int sort = 0;
    // The walk starts at the graphic's own object and stops at the nearest canvas; outer canvases
    // add nothing. A graphic under no canvas sorts as 0.
    for (const GameObject* p = &g->object(); p; p = p->parent())
      if (const Canvas* cv = p->get<Canvas>()) { sort = cv->sort_order; break; }
    if (!best || sort > best_sort || (sort == best_sort && g->order > best->order)) {
      best = g;
      best_sort = sort;
    }
  }
  return best;
}

// Delivers a UI event to the nearest object, from target upwards, that
// answers it (a selectable, an event trigger or a script handler).
void World::send_ui(GameObject* target, int kind, const PointerEvent& e) {
  // Every receiver on one object gets its turn before the walk stops, so a trigger, a button and
  // scripts side by side all see the event. An inactive object ends the walk, and its parents get
  // nothing.
  for (GameObject* o = target; o; o = o->parent()) {
    if (!o->active_in_hierarchy()) return;
    bool handled = false;
    if (auto* t = o->get<EventTrigger>()) handled |= t->fire(trigger_kind(kind));
    if (kind == ui_click) {
      if (auto* b = o->get<Button>(); b && b->interactable && b->enabled()) {
        run_calls(*this, b->on_click, {});
        handled = true;
      }
      if (auto* t = o->get<Toggle>(); t && t->interactable && t->enabled()) {
        t->toggle();
        handled = true;
      }
    }
    if (kind == ui_down || kind == ui_drag) {
      if (auto* s = o->get<Slider>(); s && s->interactable && s->enabled()) {
        s->set_from_screen(e.position);
        handled = true;
      }
    }
    // Neither interactable nor enabled is asked here: a button that is switched off still absorbs
    // the touch, which keeps it from reaching a parent.
    if (kind == ui_down || kind == ui_up || kind == ui_click) {
      // Buttons, toggles and sliders take these even without bindings.
      if (o->get<Selectable>() || o->get<Button>() || o->get<Toggle>() || o->get<Slider>()) handled = true;
    }
    // Indexed, with the size read anew each pass, because a handler may add scripts to this object
    // while the loop runs.
    for (std::size_t i = 0; i < o->scripts().size(); ++i) {
      Script* s = o->scripts()[i];
      if (!s->enabled()) continue;
      // Cleared before the call and read after it: a handler that leaves it false has answered.
      // One that throws before setting it also counts, since guarded swallows the exception.
      s->unhandled_ = false;
      guarded(s, "pointer event", [&] {
        switch (kind) {
          case ui_enter: s->on_pointer_enter(e); break;
          case ui_exit: s->on_pointer_exit(e); break;
          case ui_down: s->on_pointer_down(e); break;
          case ui_up: s->on_pointer_up(e); break;
          case ui_click: s->on_pointer_click(e); break;
          default: s->on_pointer_drag(e); break;
        }
      });
      if (!s->unhandled_) handled = true;
      if (o->destroyed()) return;
    }
    if (handled) return;
  }
}

void World::run_pointer() {
  const Input& in = input_;
  PointerEvent e{in.pointer_position(), {}};
  // The delta comes from the touch lying exactly at the pointer position. When none matches it
  // stays zero, and no UI drag is sent this frame.
  for (const Touch& t : in.touches())
    if (in.pointer_held() && t.position == in.pointer_position()) e.delta = t.delta;

  if (in.pointer_pressed_this_frame()) {
    Graphic* g = hit_graphic(e.position);
    if (g) {
      GameObject* o = &g->object();
      // Both refs are set before any handler runs, so ui_pressed_object() already answers inside
      // the enter and down handlers.
      ui_hovered_ = o;
      ui_pressed_ = o;
      send_ui(o, ui_enter, e);
      if (ui_pressed_) send_ui(o, ui_down, e);
    } else if (GameObject* o = hit_collider(e.position)) {
      pressed_ = o;
      invoke(o, Handler::press, true);
    }
  } else if (in.pointer_held()) {
    // The object pressed first keeps receiving drags in each held frame, even when the finger
    // rests or has left its collider. UI drags need movement.
    if (GameObject* o = pressed_.get()) invoke(o, Handler::drag, true);
    if (GameObject* ui = ui_pressed_.get(); ui && (e.delta.x != 0 || e.delta.y != 0)) send_ui(ui, ui_drag, e);
    // Hover (enter / exit) follows the held finger over UI elements.
    Graphic* g = hit_graphic(e.position);
    GameObject* over = g ? &g->object() : nullptr;
    // Compared with the last hovered object so that enter and exit come only on a change, exit
    // first. This also runs when the press began on a collider or on nothing.
    if (over != ui_hovered_.get()) {
      if (GameObject* old = ui_hovered_.get()) send_ui(old, ui_exit, e);
      ui_hovered_ = over;
      if (over) send_ui(over, ui_enter, e);
    }
  }
  // Hover handlers: every frame the held finger is over a collider.
  if (in.pointer_held() && !ui_pressed_) {
    if (GameObject* o = hit_collider(e.position)) invoke(o, Handler::hover, true);
  }
  // Not an else branch: a press and release falling in the same frame are both delivered. The refs
  // are reset only after the handlers, which may still ask for the pressed object.
  if (in.pointer_released_this_frame()) {
    if (GameObject* o = pressed_.get()) invoke(o, Handler::release, true);
    pressed_.reset();
    if (GameObject* ui = ui_pressed_.get()) {
      send_ui(ui, ui_up, e);
      Graphic* g = hit_graphic(e.position);
      GameObject* over = g ? &g->object() : nullptr;
      // Press and release need not hit the same object, but one must contain the other: down on a
      // button's label and up on its background is a click, sent to the label and passed upwards.
      // Two siblings do not match.
      if (over && (over == ui || over->is_descendant_of(ui) || ui->is_descendant_of(over))) send_ui(ui, ui_click, e);
    }
    if (GameObject* h = ui_hovered_.get()) send_ui(h, ui_exit, e);
    ui_pressed_.reset();
    ui_hovered_.reset();
  }
}

void World::run_triggers() {
  // Overlaps between trigger volumes and the colliders that detect them.
  const auto& all = colliders_.items();
  auto known = [&](Collider2D* a, Collider2D* b) {
    return std::find(contacts_.begin(), contacts_.end(), std::make_pair(a, b)) != contacts_.end();
  };
  bool any_trigger = false;
  for (Collider2D* c : all) any_trigger |= c->is_trigger && c->enabled();
  // With contacts left over, the step must still run after the last trigger is disabled, or their
  // exits would not be delivered.
  if (!any_trigger && contacts_.empty()) return;

  auto notify = [&](Collider2D* a, Collider2D* b, bool enter) {
    for (const auto& pair : {std::make_pair(a, b), std::make_pair(b, a)}) {
      Collider2D* other = pair.second;
      GameObject& o = pair.first->object();
      for (std::size_t i = 0; i < o.scripts().size(); ++i) {
        Script* s = o.scripts()[i];
        // Tested for each script, since the handler before it may have deactivated the object.
        if (!s->enabled() || !o.active_in_hierarchy()) continue;
        guarded(s, enter ? "on_trigger_enter" : "on_trigger_exit", [&] {
          if (enter)
            s->on_trigger_enter(*other);
          else
            s->on_trigger_exit(*other);
        });
      }
    }
  };
  // Exits first.
  for (std::size_t i = 0; i < contacts_.size();) {
    // Copies the pair, because the erase below would leave a reference pointing at another
    // contact. After an erase the index stays, as the next contact has moved into its place.
    auto [a, b] = contacts_[i];
    bool alive = a->is_active_and_enabled() && b->is_active_and_enabled();
    if (!alive || !a->overlaps(*b)) {
      contacts_.erase(contacts_.begin() + static_cast<long>(i));
      if (alive || (a->object().active_in_hierarchy() || b->object().active_in_hierarchy())) notify(a, b, false);
      continue;
    }
    ++i;
  }
  for (std::size_t i = 0; i < all.size(); ++i) {
    Collider2D* t = all[i];
    if (!t->is_trigger || !t->enabled()) continue;
    for (std::size_t j = 0; j < all.size(); ++j) {
      Collider2D* c = all[j];
      // Two triggers are paired only with the earlier one as t: items 1 and 4 are tested at i = 1,
      // j = 4 and skipped at i = 4, j = 1.
      if (c == t || !c->enabled() || !c->detects_triggers || (c->is_trigger && j < i)) continue;
      if (&c->object() == &t->object()) continue;
      if (known(t, c) || known(c, t)) continue;
      if (t->overlaps(*c)) {
        contacts_.emplace_back(t, c);
        notify(t, c, true);
      }
    }
  }
}

}  // namespace scene
