// ui_painter.cpp: UI images, fills and text labels.
#include "render/ui_painter.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "render/font.h"
#include "render/texture_cache.h"
#include "scene/object.h"
#include "scene/resources_types.h"
#include "scene/ui.h"
#include "scene/world.h"

namespace render {

using scene::Vec2;

// The angles run clockwise from the top, and a square's corner becomes a fan point once the sweep
// has passed it. For amount 0.5 the end angle is pi: the centre and top come first, then the
// corners at pi/4 and 3pi/4, then edge(pi) = (0, -1), five points. The limit of 7 is the centre,
// the top, four corners and the end point, so callers size their arrays by it.
int radial_fill_fan(float amount, Vec2 out[7]) {
  amount = scene::clamp01(amount);
  if (amount <= 0) return 0;
  // Angles clockwise from the top; a direction meets the square's edge where
  // its larger coordinate reaches 1.
  auto edge = [](float phi) {
    float x = std::sin(phi), y = std::cos(phi);
    // One of |sin| and |cos| is at least about 0.7 at any angle, so the division is never by zero.
    float m = std::max(std::fabs(x), std::fabs(y));
    return Vec2{x / m, y / m};
  };
  const float end = amount * 2 * scene::kPi;
  int n = 0;
  out[n++] = {0, 0};
  out[n++] = {0, 1};
  const Vec2 corners[4] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
  for (int c = 0; c < 4; ++c) {
    float phi = (0.25f + 0.5f * static_cast<float>(c)) * scene::kPi;
    // Strictly less: when the sweep ends right on a corner, edge() below gives that point, and it
    // is not written twice.
    if (phi < end) out[n++] = corners[c];
  }
  // A full sweep ends on the exact top point; the sine of a rounded 2 pi is not quite 0 and would
  // leave the outline slightly open.
  out[n++] = amount >= 1 ? Vec2{0, 1} : edge(end);
  return n;
}

const scene::Canvas* canvas_of(const scene::GameObject& o) {
  for (const scene::GameObject* p = &o; p; p = p->parent())
    if (const auto* c = p->get<scene::Canvas>()) return c;
  return nullptr;
}

namespace {

Vertex vertex(float x, float y, float u, float v, const std::array<std::uint8_t, 4>& c, float sdf = 0) {
  return Vertex::at({x, y, 0}, u, v, c, sdf);
}

}  // namespace

bool image_box(const scene::UiImage& image, Vec2& mn, Vec2& mx) {
  if (!scene::ui_screen_rect(image.object(), mn, mx) || mx.x <= mn.x || mx.y <= mn.y) return false;
  const scene::Sprite* s = image.sprite.get();
  // A sprite without a positive size has no aspect to keep, and the test also keeps the divisions
  // below from meeting a zero.
  if (image.preserve_aspect && s && s->w > 0 && s->h > 0) {
    float aspect = static_cast<float>(s->w) / static_cast<float>(s->h);
    float w = mx.x - mn.x, h = mx.y - mn.y;
    Vec2 c{(mn.x + mx.x) / 2, (mn.y + mx.y) / 2};
    // The side that is too long shrinks. A square picture in a 200 x 100 rectangle has w / h = 2
    // above aspect 1, so w becomes 100 and the picture spans x from 50 to 150.
    if (w / h > aspect)
      w = h * aspect;
    else
      h = w / aspect;
    mn = {c.x - w / 2, c.y - h / 2};
    mx = {c.x + w / 2, c.y + h / 2};
  }
  return true;
}

namespace {

// Width of a run of text (advances and kerning), in atlas pixels.
float run_width(std::string_view run, const Font& font) {
  // Takes the same steps as the pen in draw_text (skip "\r", kerning, advance). The two must
  // change together, or aligned lines and text_box no longer match what is drawn.
  float w = 0;
  const Glyph* prev = nullptr;
  for (std::size_t i = 0; i < run.size();) {
    char32_t c = Font::next_codepoint(run, i);
    if (c == '\r') continue;
    const Glyph* g = font.glyph(c);
    if (prev) w += font.kerning(*prev, *g);
    w += g->advance;
    prev = g;
  }
  return w;
}

// Calls f(line) for each line of s: split at "\n", and with `max_width`
// (atlas pixels, above 0) each line broken at the last space that keeps it
// within that width. Allocates nothing.
template <class F>
void each_line(std::string_view all, float max_width, const Font& font, F&& f) {
  std::size_t start = 0;
  // "<=" lets a text that ends in "\n" give one last empty line: for "a\n" the second round starts
  // at 2, equal to the size, and calls f with an empty line.
  while (start <= all.size()) {
    std::size_t stop = all.find('\n', start);
    if (stop == std::string_view::npos) stop = all.size();
    std::string_view line = all.substr(start, stop - start);
    while (max_width > 0 && run_width(line, font) > max_width) {
      std::size_t cut = std::string_view::npos;
      for (std::size_t sp = line.find(' '); sp != std::string_view::npos; sp = line.find(' ', sp + 1)) {
        // The search ends at the first space whose prefix is too wide, so cut keeps the last one
        // that fitted.
        if (run_width(line.substr(0, sp), font) > max_width) break;
        cut = sp;
      }
      if (cut == std::string_view::npos) cut = line.find(' ');  // a word longer than the line
      // With no space to break at, the rest goes out whole, wider than max_width. A cut at 0 would
      // put out an empty line, so it ends the loop too.
      if (cut == std::string_view::npos || cut == 0) break;
      f(line.substr(0, cut));
      // The space broken at is dropped and belongs to neither line.
      line.remove_prefix(cut + 1);
    }
    f(line);
    start = stop + 1;
  }
}

// One label's lines as draw_text lays them out: screen units per atlas
// pixel, the wrapping width, line height, the block's top and first baseline.
struct TextLayout {
  float k = 0, wrap = 0, line_h = 0, top = 0, baseline = 0;
  int lines = 0;
  Vec2 mn, mx;  // the label's rectangle
  // The steps build on each other: wrap needs k, the line count needs wrap, and top needs the
  // count. The other methods rely on a make() that returned true.
  bool make(const scene::Text& text, const scene::Canvas& canvas, const Font& font) {
    const std::string& s = text.text();
    if (s.empty() || text.color.a <= 0 || text.font_size <= 0) return false;
    if (!scene::ui_screen_rect(text.object(), mn, mx)) return false;
    k = text.font_size * canvas.scale_factor() / Font::kBakeSize;
    if (k <= 0) return false;
    // The rectangle's width is turned into atlas pixels, the unit of run_width: 200 screen units
    // at k = 0.5 allow 400. The width is held to at least 1 because a wrap of 0 means no wrapping.
    wrap = text.wrap ? std::max(mx.x - mn.x, 1.0f) / k : 0;
    lines = 0;
    each_line(s, wrap, font, [&](std::string_view) { ++lines; });
    line_h = font.line_height() * k;
    // y grows upwards. Three lines of height 20 in a rectangle from 0 to 100 give top = 50 + 30 =
    // 80.
    top = (mn.y + mx.y) / 2 + line_h * static_cast<float>(lines) / 2;
    // Line height beyond the glyphs' ascent and descent is split evenly above and below. With
    // ascent 30, descent -10 and line height 50, the baseline lies 30 + 5 = 35 atlas pixels under
    // the top.
    baseline = top - (font.ascent() + (font.line_height() - (font.ascent() - font.descent())) / 2) * k;
    return true;
  }
  template <class F>
  void each(const scene::Text& text, const Font& font, F&& f) const {
    each_line(text.text(), wrap, font, f);
  }
  float width(std::string_view line, const Font& font) const { return run_width(line, font) * k; }
  float line_start(scene::Text::Align align, float w) const {
    if (align == scene::Text::Align::center) return (mn.x + mx.x) / 2 - w / 2;
    if (align == scene::Text::Align::right) return mx.x - w;
    return mn.x;
  }
};

}  // namespace

bool text_box(const scene::Text& text, const scene::Canvas& canvas, const Font& font, Vec2& mn, Vec2& mx) {
  TextLayout l;
  if (!font.loaded() || !l.make(text, canvas, font)) return false;
  // Starts inside out, so the first line with a width sets both sides, and a label of blank lines
  // leaves right <= left and fails below. Such lines still count in the height through l.lines.
  float left = l.mx.x, right = l.mn.x;
  l.each(text, font, [&](std::string_view line) {
    const float w = l.width(line, font);
    if (w <= 0) return;
    const float x = l.line_start(text.align, w);
    left = std::min(left, x);
    right = std::max(right, x + w);
  });
  if (right <= left) return false;
  mn = {left, l.top - l.line_h * static_cast<float>(l.lines)};
  mx = {right, l.top};
  return true;
}

int UiPainter::draw(scene::World& world, SpriteBatch& batch, TextureCache& textures, const Font* font, float fb_scale) {
  items_.clear();
  for (scene::Graphic* g : world.graphics().items()) {
    if (!g->enabled()) continue;
    const scene::Canvas* c = canvas_of(g->object());
    // The nearest canvas decides alone: when it is disabled, an enabled one further up does not
    // bring the graphic back.
    if (!c || !c->enabled()) continue;
    items_.push_back({c->sort_order, g->order, g, c});
  }
  // std::sort may reorder equal elements, so the address is the last key: ties then keep one order
  // from frame to frame instead of swapping which is on top.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.sort_order != b.sort_order) return a.sort_order < b.sort_order;
    if (a.order != b.order) return a.order < b.order;
    return a.graphic < b.graphic;
  });
  int drawn = 0;
  for (const Item& it : items_) {
    if (auto* img = dynamic_cast<scene::UiImage*>(it.graphic)) {
      drawn += draw_image(*img, batch, textures) ? 1 : 0;
    } else if (auto* text = dynamic_cast<scene::Text*>(it.graphic)) {
      if (font && font->loaded()) drawn += draw_text(*text, *it.canvas, batch, *font, fb_scale) ? 1 : 0;
    }
  }
  return drawn;
}

bool UiPainter::draw_image(scene::UiImage& image, SpriteBatch& batch, TextureCache& textures) {
  if (image.color.a <= 0) return false;
  Vec2 mn, mx;
  if (!image_box(image, mn, mx)) return false;
  // Texture and the sprite's rectangle in it (u0..u1 left to right, vt at the top).
  GLuint tex = textures.white().id;
  // These stay for an image without a sprite, where white times the vertex colour is a plain fill,
  // and for a run-time picture, which fills its own texture.
  float u0 = 0, u1 = 1, vt = 0, vb = 1;
  if (const scene::Sprite* s = image.sprite.get()) {
    const Texture* t = textures.for_sprite(*s);
    // A null may mean an atlas page not uploaded yet. for_sprite() has noted it, so the image is
    // skipped now and can draw once upload_wanted() has run.
    if (!t) return false;
    tex = t->id;
    if (s->page >= 0) {
      // Page pixels become 0..1: x = 256 and w = 128 in a page 1024 wide give 0.25 to 0.375.
      u0 = static_cast<float>(s->x) / t->width;
      u1 = static_cast<float>(s->x + s->w) / t->width;
      vt = static_cast<float>(s->y) / t->height;
      vb = static_cast<float>(s->y + s->h) / t->height;
    }
  }
  const auto col = to_rgba8(image.color);
  using Fill = scene::UiImage::Fill;
  float amount = scene::clamp01(image.fill_amount);
  if (image.fill_method != Fill::none && amount <= 0) return false;
  switch (image.fill_method) {
    case Fill::none:
      break;
    case Fill::horizontal:  // from the left edge
      // Rectangle and texture range are cut by the same share, so the picture is uncovered rather
      // than squeezed: at 0.25 a width of 200 becomes 50 and u1 moves from 1 to 0.25.
      mx.x = mn.x + (mx.x - mn.x) * amount;
      u1 = u0 + (u1 - u0) * amount;
      break;
    case Fill::vertical:  // from the bottom edge
      mx.y = mn.y + (mx.y - mn.y) * amount;
      // The bottom stays put and the top coordinate moves towards it: at 0.25, vt goes from 0 to
      // 0.75.
      vt = vb + (vt - vb) * amount;
      break;
    case Fill::radial: {  // from the top centre, clockwise
      Vec2 fan[7];
      int n = radial_fill_fan(amount, fan);
      Vertex v[7];
      for (int i = 0; i < n; ++i) {
        // Maps the fan's -1..1 to 0..1 across the rectangle. ty = 1 is the top, which is why v
        // runs from vb to vt.
        float tx = (fan[i].x + 1) / 2, ty = (fan[i].y + 1) / 2;
        v[i] = vertex(scene::lerp(mn.x, mx.x, tx), scene::lerp(mn.y, mx.y, ty), scene::lerp(u0, u1, tx),
                      scene::lerp(vb, vt, ty), col);
      }
      batch.fan(tex, v, n);
      return true;
    }
  }
  const Vertex q[4] = {vertex(mn.x, mn.y, u0, vb, col), vertex(mx.x, mn.y, u1, vb, col),
                       vertex(mx.x, mx.y, u1, vt, col), vertex(mn.x, mx.y, u0, vt, col)};
  batch.quad(tex, q);
  return true;
}

bool UiPainter::draw_text(scene::Text& text, const scene::Canvas& canvas, SpriteBatch& batch, const Font& font,
                          float fb_scale) {
  TextLayout l;
  if (!l.make(text, canvas, font)) return false;
  const float k = l.k;  // screen units per atlas pixel
  // Smooth the glyph edges over one framebuffer pixel.
  const float sdf = std::clamp(0.5f * Font::distance_per_pixel() / (k * std::max(fb_scale, 1e-3f)), 1e-3f, 0.25f);
  const auto col = to_rgba8(text.color);
  float baseline = l.baseline;
  l.each(text, font, [&](std::string_view line) {
    float pen = l.line_start(text.align, l.width(line, font));
    const Glyph* prev = nullptr;
    for (std::size_t i = 0; i < line.size();) {
      char32_t c = Font::next_codepoint(line, i);
      if (c == '\r') continue;
      const Glyph* g = font.glyph(c);
      if (prev) pen += font.kerning(*prev, *g) * k;
      // A glyph with nothing to show gets no quad but still moves the pen and takes part in
      // kerning.
      if (g->visible) {
        float x0 = pen + g->x0 * k, x1 = pen + g->x1 * k;
        float y0 = baseline + g->y0 * k, y1 = baseline + g->y1 * k;
        const Vertex q[4] = {vertex(x0, y0, g->u0, g->v1, col, sdf), vertex(x1, y0, g->u1, g->v1, col, sdf),
                             vertex(x1, y1, g->u1, g->v0, col, sdf), vertex(x0, y1, g->u0, g->v0, col, sdf)};
        batch.quad(font.texture(), q);
      }
      pen += g->advance * k;
      prev = g;
    }
    // Empty lines step down as well, which keeps the block at the height make() counted.
    baseline -= l.line_h;
  });
  return true;
}

}  // namespace render
