// ui.cpp: canvas layout and the behaviour of the UI elements.
#include "scene/ui.h"

#include <algorithm>
#include <cmath>

#include "scene/events.h"
#include "scene/object.h"
#include "scene/world.h"

namespace scene {

// Lays out UI rectangles and turns changes of toggles, sliders and event triggers into messages to
// bound objects. Layout climbs from an object to its nearest canvas, then works back down in
// canvas units, and the scale turns the result into screen pixels. Bindings run in list order, and
// one without a target is logged and skipped.
void run_calls(World& w, const std::vector<UiCall>& calls, const Value& dynamic) {
  for (const UiCall& c : calls) {
    GameObject* t = c.target.get();
    if (!t) {
      log().error("ui.missing_target", "a UI binding to \"" + c.method + "\" has no target object");
      continue;
    }
    w.send_message(t, c.method, c.pass_value ? dynamic : c.arg, true);
  }
}

float Canvas::scale_factor() const {
  World& w = world();
  float sw = static_cast<float>(w.screen_width()), sh = static_cast<float>(w.screen_height());
  if (reference_resolution.x <= 0 || reference_resolution.y <= 0) return 1;
  if (expand) return std::min(sw / reference_resolution.x, sh / reference_resolution.y);
  // Blending logarithms treats doubling and halving evenly. A 1600x600 screen with an 800x600
  // reference gives 1 and 0; a match of 0.5 yields 2^0.5, about 1.41, where expand would give 1.
  float lw = std::log2(sw / reference_resolution.x), lh = std::log2(sh / reference_resolution.y);
  return std::exp2(lerp(lw, lh, match));
}

namespace {
// Rectangle of o in canvas units, relative to the canvas's bottom-left.
bool canvas_rect(const GameObject& o, Vec2& mn, Vec2& mx, float& scale) {
  if (const Canvas* c = o.get<Canvas>()) {
    scale = c->scale_factor();
    mn = {0, 0};
    mx = {static_cast<float>(o.world().screen_width()) / scale, static_cast<float>(o.world().screen_height()) / scale};
    return true;
  }
  const RectLayout* r = o.rect();
  // Reaching a root without finding a canvas fails the whole chain.
  if (!o.parent()) return false;
  Vec2 pmn, pmx;
  if (!canvas_rect(*o.parent(), pmn, pmx, scale)) return false;
  RectLayout def;
  if (!r) r = &def;
  Vec2 psize = pmx - pmn;
  Vec2 amn{pmn.x + psize.x * r->anchor_min.x, pmn.y + psize.y * r->anchor_min.y};
  Vec2 amx{pmn.x + psize.x * r->anchor_max.x, pmn.y + psize.y * r->anchor_max.y};
  // size_delta adds to the span between the anchors: a parent 100 wide, anchors 0 and 1 and a
  // delta of -20 give 80. With equal anchors it is the size itself.
  Vec2 size{amx.x - amn.x + r->size_delta.x, amx.y - amn.y + r->size_delta.y};
  Vec3 ls = o.local_scale();
  // Children see this scale only through the parent rectangle; their own size_delta and
  // anchored_position are not multiplied by it.
  size = {size.x * ls.x, size.y * ls.y};
  Vec2 ref{lerp(amn.x, amx.x, r->pivot.x), lerp(amn.y, amx.y, r->pivot.y)};
  Vec2 pivot_at{ref.x + r->anchored_position.x, ref.y + r->anchored_position.y};
  mn = {pivot_at.x - size.x * r->pivot.x, pivot_at.y - size.y * r->pivot.y};
  mx = {mn.x + size.x, mn.y + size.y};
  return true;
}
}  // namespace

bool ui_screen_rect(const GameObject& o, Vec2& mn, Vec2& mx) {
  float scale = 1;
  if (!canvas_rect(o, mn, mx, scale)) return false;
  mn = mn * scale;
  mx = mx * scale;
  return true;
}

void Graphic::on_activate() {
  if (order == 0) order = world().next_order();
  world().graphics().add(this, slot_);
}
void Graphic::on_deactivate() { world().graphics().remove(slot_); }

void Text::set_text(const std::string& t) {
  if (t == text_) return;
  text_ = t;
  if (object().world().events().enabled()) object().world().emit("text", &object(), {{"text", t}});
}

void Toggle::set_on(bool on, bool notify) {
  // Done before the equality check, so the graphic is brought in line even when the value does not
  // change.
  if (GameObject* g = graphic.get()) g->set_active(on);
  if (on == on_) return;
  on_ = on;
  World& w = world();
  if (w.events().enabled()) w.emit("toggle", &object(), {{"on", on ? "true" : "false", true}});
  if (notify) run_calls(w, on_value_changed, Value{on});
}

float Slider::normalized() const {
  float span = max_value - min_value;
  return span != 0 ? (value_ - min_value) / span : 0;
}

void Slider::set_value(float v, bool notify) {
  // The bounds are sorted because min_value may be the larger one: from 10 to 0, a value of 8
  // normalizes to 0.2.
  v = clamp(v, std::min(min_value, max_value), std::max(min_value, max_value));
  if (whole_numbers) v = std::round(v);
  // Compared after clamping and rounding, so a drag that lands on the same value emits nothing and
  // runs no bindings.
  if (v == value_) return;
  value_ = v;
  if (GameObject* f = fill.get())
    if (RectLayout* r = f->rect()) r->anchor_max.x = normalized();
  // Both anchors move together, which shifts the handle instead of stretching it as the fill is.
  if (GameObject* h = handle.get())
    if (RectLayout* r = h->rect()) r->anchor_min.x = r->anchor_max.x = normalized();
  World& w = world();
  if (w.events().enabled()) w.emit("slider", &object(), {{"value", json_number(v), true}});
  // With notify off the bindings stay silent, though the event above is still emitted.
  if (notify) run_calls(w, on_value_changed, Value{v});
}

void Slider::set_from_screen(Vec2 s) {
  Vec2 mn, mx;
  // An empty width is refused because the next line divides by it.
  if (!ui_screen_rect(object(), mn, mx) || mx.x <= mn.x) return;
  float t = clamp01((s.x - mn.x) / (mx.x - mn.x));
  set_value(lerp(min_value, max_value, t));
}

// True when an entry of this kind exists, even if its call list is empty.
bool EventTrigger::fire(Kind k) {
  bool any = false;
  for (const Entry& e : entries)
    if (e.kind == k) {
      any = true;
      run_calls(world(), e.calls, {});
    }
  return any;
}

}  // namespace scene
