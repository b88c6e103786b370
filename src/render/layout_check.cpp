// layout_check.cpp: the layout's own rectangles checked for overlap and cut-off.
#include "render/layout_check.h"

#include <algorithm>

#include "render/font.h"
#include "render/ui_painter.h"
#include "scene/object.h"
#include "scene/ui.h"
#include "scene/world.h"

namespace render {

namespace {

std::string path_of(const scene::GameObject& o) {
  std::string p = o.name();
  for (const scene::GameObject* q = o.parent(); q; q = q->parent()) p = q->name() + "/" + p;
  return p;
}

bool is_control(const scene::GameObject& o) {
  return o.get<scene::Button>() || o.get<scene::Toggle>() || o.get<scene::Slider>();
}

bool descends_from(const scene::GameObject& o, const scene::GameObject& ancestor) {
  for (const scene::GameObject* p = &o; p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

}  // namespace

// Every drawn label, control and picture above the topmost full-screen picture.
std::vector<LayoutBox> visible_boxes(scene::World& w, const Font& font) {
  const float sw = float(w.screen_width()), sh = float(w.screen_height());
  std::vector<LayoutBox> all;
  for (scene::Graphic* g : w.graphics().items()) {
    if (!g->enabled() || g->color.a <= 0.02f) continue;
    const scene::Canvas* c = canvas_of(g->object());
    if (!c || !c->enabled()) continue;
    LayoutBox b{LayoutBox::Kind::picture, &g->object(), {}, {}, c->sort_order, g->order};
    if (auto* t = dynamic_cast<scene::Text*>(g)) {
      if (!text_box(*t, *c, font, b.mn, b.mx)) continue;
      b.kind = LayoutBox::Kind::label;
    } else if (auto* img = dynamic_cast<scene::UiImage*>(g)) {
      if (!image_box(*img, b.mn, b.mx)) continue;
      if (is_control(g->object())) b.kind = LayoutBox::Kind::control;
    } else {
      continue;
    }
    all.push_back(b);
  }
  std::sort(all.begin(), all.end(), [](const LayoutBox& a, const LayoutBox& b) {
    return a.sort_order != b.sort_order ? a.sort_order < b.sort_order : a.order < b.order;
  });
  std::size_t first = 0;
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].kind != LayoutBox::Kind::label && all[i].mn.x <= 0.5f && all[i].mn.y <= 0.5f &&
        all[i].mx.x >= sw - 0.5f && all[i].mx.y >= sh - 0.5f)
      first = i + 1;  // a backdrop: what is drawn below it is covered
  return {all.begin() + static_cast<std::ptrdiff_t>(first), all.end()};
}

// What is wrong with the screen's layout; empty when nothing is.
std::vector<std::string> layout_problems(scene::World& w, const Font& font) {
  constexpr float kSlack = 0.5f;  // screen units: rounding of edges that only touch
  const float sw = float(w.screen_width()), sh = float(w.screen_height());
  const std::vector<LayoutBox> boxes = visible_boxes(w, font);
  std::vector<std::string> problems;
  auto inside = [&](const scene::Vec2& mn, const scene::Vec2& mx, const scene::Vec2& omn, const scene::Vec2& omx) {
    return mn.x >= omn.x - kSlack && mn.y >= omn.y - kSlack && mx.x <= omx.x + kSlack && mx.y <= omx.y + kSlack;
  };
  auto overlap = [&](const LayoutBox& a, const LayoutBox& b) {
    return std::min(a.mx.x, b.mx.x) - std::max(a.mn.x, b.mn.x) > kSlack &&
           std::min(a.mx.y, b.mx.y) - std::max(a.mn.y, b.mn.y) > kSlack;
  };
  auto where = [](const LayoutBox& b) {
    return path_of(*b.object) + " [" + std::to_string(int(b.mn.x)) + "," + std::to_string(int(b.mn.y)) + " .. " +
           std::to_string(int(b.mx.x)) + "," + std::to_string(int(b.mx.y)) + "]";
  };
  std::vector<const LayoutBox*> on_screen;
  // The box of the nearest control holding o (o itself included), if drawn.
  auto control_of = [&](const scene::GameObject& o) -> const LayoutBox* {
    for (const scene::GameObject* p = &o; p; p = p->parent())
      if (is_control(*p)) {
        for (const LayoutBox* c : on_screen)
          if (c->object == p) return c;
        return nullptr;
      }
    return nullptr;
  };
  for (const LayoutBox& b : boxes) {
    const bool off = b.mx.x <= 0 || b.mn.x >= sw || b.mx.y <= 0 || b.mn.y >= sh;
    if (off) continue;
    if (!inside(b.mn, b.mx, {0, 0}, {sw, sh})) problems.push_back("cut off by the screen's edge: " + where(b));
    on_screen.push_back(&b);
  }
  for (const LayoutBox* t : on_screen) {
    if (t->kind != LayoutBox::Kind::label) continue;
    // The picture it sits on: the nearest parent drawn with a picture.
    for (const LayoutBox* p : on_screen)
      if (p->kind != LayoutBox::Kind::label && p->object == t->object->parent() && !inside(t->mn, t->mx, p->mn, p->mx))
        problems.push_back("a label runs out of its picture: " + where(*t) + " on " + where(*p));
  }
  // Boxes come in drawing order: b is drawn above a.
  for (std::size_t i = 0; i < on_screen.size(); ++i)
    for (std::size_t j = i + 1; j < on_screen.size(); ++j) {
      const LayoutBox &a = *on_screen[i], &b = *on_screen[j];
      if (a.kind == LayoutBox::Kind::picture && b.kind == LayoutBox::Kind::picture) continue;
      if (descends_from(*a.object, *b.object) || descends_from(*b.object, *a.object)) continue;
      if (!overlap(a, b)) continue;
      // A label or control on a picture drawn below it is fine when wholly on it.
      if (a.kind == LayoutBox::Kind::picture && inside(b.mn, b.mx, a.mn, a.mx)) continue;
      // So is a control laid over another one it wholly covers (a lock over a
      // locked picture: it takes the touches), with what it holds.
      if (const LayoutBox* over = control_of(*b.object); over && inside(a.mn, a.mx, over->mn, over->mx)) continue;
      problems.push_back((b.kind == LayoutBox::Kind::picture ? "covered: " : "overlap: ") + where(a) + " and " +
                         where(b));
    }
  return problems;
}

}  // namespace render
