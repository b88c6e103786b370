// renderer.cpp: the frame: clearing, cameras, world sprites and particles,
// then the UI.
#include "render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "scene/camera.h"
#include "scene/log.h"
#include "scene/object.h"
#include "scene/particle_emitter.h"
#include "scene/resources.h"
#include "scene/sprite_renderer.h"
#include "scene/world.h"

namespace render {

using scene::Vec3;

namespace {

Vertex corner(const scene::Mat4& m, float x, float y, float u, float v, const std::array<std::uint8_t, 4>& c) {
  return Vertex::at(m.transform_point({x, y, 0}), u, v, c);
}

// The sprite's rectangle on its texture: u left to right, vt at the top row.
struct Uv {
  float u0 = 0, u1 = 1, vt = 0, vb = 1;
};
Uv sprite_uv(const scene::Sprite& s, const Texture& t) {
  if (s.page < 0) return {};
  return {static_cast<float>(s.x) / t.width, static_cast<float>(s.x + s.w) / t.width,
          static_cast<float>(s.y) / t.height, static_cast<float>(s.y + s.h) / t.height};
}

// A sprite's quad in its local units (x0 at the picture's left edge, y0 at
// its bottom, whatever the flips) with its texture coordinates.
struct LocalQuad {
  float x0, x1, y0, y1;
  Uv uv;
};

// Cuts the quad down to the sprite's visible part: the same pixels on the
// screen, fewer of them for the driver to bin and shade. False when nothing
// of the sprite shows.
bool trim_to_visible(LocalQuad& q, const scene::Sprite& s, TextureCache& textures) {
  if (s.page < 0) return true;
  const TextureCache::Rect r = textures.visible_rect(s);
  if (r.x0 >= r.x1 || r.y0 >= r.y1) return false;
  if (r.x0 == s.x && r.y0 == s.y && r.x1 == s.x + s.w && r.y1 == s.y + s.h) return true;
  const float w = static_cast<float>(s.w), h = static_cast<float>(s.h);
  const float l = static_cast<float>(r.x0 - s.x) / w, rr = static_cast<float>(r.x1 - s.x) / w;
  const float t = static_cast<float>(r.y0 - s.y) / h, b = static_cast<float>(r.y1 - s.y) / h;  // from the top
  const LocalQuad o = q;
  q.x0 = scene::lerp(o.x0, o.x1, l);
  q.x1 = scene::lerp(o.x0, o.x1, rr);
  q.y1 = scene::lerp(o.y1, o.y0, t);
  q.y0 = scene::lerp(o.y1, o.y0, b);
  q.uv.u0 = scene::lerp(o.uv.u0, o.uv.u1, l);
  q.uv.u1 = scene::lerp(o.uv.u0, o.uv.u1, rr);
  q.uv.vt = scene::lerp(o.uv.vt, o.uv.vb, t);
  q.uv.vb = scene::lerp(o.uv.vt, o.uv.vb, b);
  return true;
}

}  // namespace

bool Renderer::init(scene::Resources& resources) {
  shutdown();
  if (!batch_.init()) {
    scene::log().error("render.init", "the sprite shader or its buffers cannot be made");
    return false;
  }
  textures_.init(&resources);
  if (font_.load_from(resources.root())) font_.upload();
  ready_ = gl_check("Renderer::init");
  if (!ready_) scene::log().error("render.init", "GL reported an error while setting up");
  return ready_;
}

bool Renderer::load_font(const std::string& ttf_path) { return font_.load(ttf_path) && font_.upload(); }

void Renderer::shutdown() {
  // Each part frees only what it made, so this is safe after a failed init.
  font_.destroy();
  textures_.shutdown();
  batch_.shutdown();
  ready_ = false;
}

void Renderer::draw(scene::World& world, int fb_width, int fb_height) {
  stats_ = {};
  batch_.reset_stats();
  if (!ready_ || fb_width <= 0 || fb_height <= 0) return;
  glViewport(0, 0, fb_width, fb_height);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  scene::Color bg = scene::Color::black();
  if (const scene::Camera* main = world.main_camera()) bg = main->background;
  glClearColor(bg.r, bg.g, bg.b, bg.a);
  glClear(GL_COLOR_BUFFER_BIT);

  collect(world, fb_height);
  // Atlas pages the frame needs that are not uploaded yet are read side by
  // side, then the frame is collected again with them (unless a frame of
  // over 4,096 quads had to draw a part already: then they show from the
  // next frame on).
  if (textures_.upload_wanted() && batch_.draw_calls() == 0) {
    batch_.discard();
    stats_ = {};
    collect(world, fb_height);
  }
  batch_.flush();

  textures_.end_frame();
  stats_.draw_calls = batch_.draw_calls();
  stats_.triangles = batch_.triangles();
  // glGetError waits until the GL has done everything asked of it (in a
  // browser, a round trip to its GPU process): on a frame that uploads an
  // atlas page that wait is tens of milliseconds, and the page's sound,
  // mixed between frames, waits with it. Errors are drained on the first
  // frame and then once every kGlCheckFrames.
  if (draws_++ % kGlCheckFrames == 0) gl_check("Renderer::draw");
}

void Renderer::collect(scene::World& world, int fb_height) {
  cameras_.clear();
  for (const scene::Camera* c : world.cameras_list().items())
    if (c->enabled()) cameras_.push_back(c);
  // By depth, keeping the list order for equal depths (an insertion sort:
  // there are few cameras, and it needs no memory).
  for (std::size_t i = 1; i < cameras_.size(); ++i)
    for (std::size_t j = i; j > 0 && cameras_[j - 1]->depth > cameras_[j]->depth; --j)
      std::swap(cameras_[j - 1], cameras_[j]);
  for (const scene::Camera* c : cameras_) draw_camera(world, *c);

  // The UI: screen units, origin bottom-left, stretched over the framebuffer.
  const float sw = static_cast<float>(std::max(1, world.screen_width()));
  const float sh = static_cast<float>(std::max(1, world.screen_height()));
  batch_.begin(scene::Mat4::ortho(0, sw, 0, sh, -1, 1));
  stats_.graphics = ui_.draw(world, batch_, textures_, &font_, static_cast<float>(fb_height) / sh);
}

void Renderer::draw_camera(scene::World& world, const scene::Camera& camera) {
  const scene::Mat4 view = camera.view();
  // No face culling is used, so a mirrored projection draws as it is; the
  // winding is still set as the camera says for any culling state a host adds.
  batch_.begin(camera.projection() * view, camera.invert_culling);

  sprites_.clear();
  for (const scene::SpriteRenderer* sr : world.sprite_renderers().items()) {
    if (!sr->enabled() || !sr->sprite || sr->color.a <= 0) continue;
    float depth = view.transform_point(sr->object().position()).z;
    sprites_.push_back({sr->sorting_order, depth, sr->order, sr});
  }
  std::sort(sprites_.begin(), sprites_.end(), [](const SpriteItem& a, const SpriteItem& b) {
    if (a.sorting_order != b.sorting_order) return a.sorting_order < b.sorting_order;
    if (a.depth != b.depth) return a.depth > b.depth;  // far first
    if (a.order != b.order) return a.order < b.order;
    return a.renderer < b.renderer;
  });
  for (const SpriteItem& it : sprites_) draw_sprite(*it.renderer);

  emitters_.clear();
  const auto& list = world.particle_emitters().items();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const scene::ParticleEmitter* pe = list[i];
    if (!pe->enabled() || pe->alive_count() == 0) continue;
    emitters_.push_back({view.transform_point(pe->object().position()).z, i, pe});
  }
  std::sort(emitters_.begin(), emitters_.end(), [](const EmitterItem& a, const EmitterItem& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.index < b.index;
  });
  for (const EmitterItem& it : emitters_) draw_particles(*it.emitter);
}

void Renderer::draw_sprite(const scene::SpriteRenderer& sr) {
  const scene::Sprite& s = *sr.sprite;
  const Texture* t = textures_.for_sprite(s);
  if (!t || s.w <= 0 || s.h <= 0 || s.pixels_per_unit <= 0) return;
  // Local corners around the pivot (a flip mirrors about the pivot).
  const auto [lo, hi] = sr.local_quad();
  LocalQuad l{lo.x, hi.x, lo.y, hi.y, sprite_uv(s, *t)};
  ++stats_.sprites;
  if (!trim_to_visible(l, s, textures_)) return;
  const scene::Mat4& m = sr.object().world_matrix();
  const auto c = to_rgba8(sr.color);
  const Uv& uv = l.uv;
  const Vertex q[4] = {corner(m, l.x0, l.y0, uv.u0, uv.vb, c), corner(m, l.x1, l.y0, uv.u1, uv.vb, c),
                       corner(m, l.x1, l.y1, uv.u1, uv.vt, c), corner(m, l.x0, l.y1, uv.u0, uv.vt, c)};
  batch_.quad(t->id, q);
}

void Renderer::draw_particles(const scene::ParticleEmitter& pe) {
  GLuint tex = textures_.white().id;
  // The quad of a particle of height 1 around its pivot, before its
  // rotation (a plain square without a sprite); the sprite keeps its proportions.
  LocalQuad unit{-0.5f, 0.5f, -0.5f, 0.5f, {}};
  if (const scene::Sprite* s = pe.sprite.get()) {
    const Texture* t = textures_.for_sprite(*s);
    if (!t || s->w <= 0 || s->h <= 0) return;
    tex = t->id;
    const float aspect = static_cast<float>(s->w) / static_cast<float>(s->h);
    unit = {-s->pivot.x * aspect, (1 - s->pivot.x) * aspect, -s->pivot.y, 1 - s->pivot.y, sprite_uv(*s, *t)};
    if (!trim_to_visible(unit, *s, textures_)) return;
  }
  const Uv& uv = unit.uv;
  for (const scene::Particle& p : pe.particles()) {
    if (!p.alive) continue;
    const float life = p.lifetime > 0 ? scene::clamp01(p.age / p.lifetime) : 1;
    scene::Color col = pe.color;
    col.a *= scene::clamp01(1 - pe.fade_out * life);
    if (col.a <= 0) continue;
    // Height is the particle's size.
    const float h = p.size * scene::lerp(1, pe.size_over_life, life);
    if (h <= 0) continue;
    const float a = p.rotation * scene::kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
    const auto c = to_rgba8(col);
    auto at = [&](float lx, float ly, float u, float v) {
      return Vertex::at({p.position.x + lx * cs - ly * sn, p.position.y + lx * sn + ly * cs, p.position.z}, u, v, c);
    };
    const float x0 = unit.x0 * h, x1 = unit.x1 * h, y0 = unit.y0 * h, y1 = unit.y1 * h;
    const Vertex q[4] = {at(x0, y0, uv.u0, uv.vb), at(x1, y0, uv.u1, uv.vb), at(x1, y1, uv.u1, uv.vt),
                         at(x0, y1, uv.u0, uv.vt)};
    batch_.quad(tex, q);
    ++stats_.particles;
  }
}

void Renderer::draw_overlay(const scene::Color& color, int fb_width, int fb_height) {
  if (!ready_ || color.a <= 0 || fb_width <= 0 || fb_height <= 0) return;
  glViewport(0, 0, fb_width, fb_height);
  batch_.begin(scene::Mat4::ortho(0, 1, 0, 1, -1, 1));
  const auto c = to_rgba8(color);
  auto v = [&](float x, float y) {
    Vertex out;
    out.x = x;
    out.y = y;
    out.r = c[0];
    out.g = c[1];
    out.b = c[2];
    out.a = c[3];
    return out;
  };
  const Vertex q[4] = {v(0, 0), v(1, 0), v(1, 1), v(0, 1)};
  batch_.quad(textures_.white().id, q);
  batch_.flush();
}

scene::Image read_pixels(int width, int height) {
  scene::Image img;
  if (width <= 0 || height <= 0) return img;
  img.width = width;
  img.height = height;
  img.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  // GL's rows run bottom to top.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> tmp(row);
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* a = img.rgba.data() + static_cast<std::size_t>(y) * row;
    std::uint8_t* b = img.rgba.data() + static_cast<std::size_t>(height - 1 - y) * row;
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  return img;
}

}  // namespace render
