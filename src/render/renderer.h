// renderer.h: draws a scene::World with OpenGL ES 2 (WebGL 1 in the browser).
// Shared by the desktop (SDL2) and the web backends; see docs/render.md.
//
// Use, with a GL ES 2 context current on the calling thread:
//   render::Renderer r;
//   r.init(resources);                 // once, after the context exists
//   r.draw(world, fb_w, fb_h);         // every frame, from the world's draw hook
//   r.shutdown();                      // before the context goes away
//
// One frame: clear with the main camera's background; then for each enabled
// camera in increasing depth, its world sprites (sorting order, then far to
// near along the camera's view, then creation order) and the particles; then
// the UI canvases on top (sort order, then creation order). The world's screen
// size (World::screen_width/height: the UI's pixels and the camera's aspect)
// is the backend's choice; the frame is stretched over the framebuffer, so a
// high-DPI framebuffer twice that size draws twice the detail.
#pragma once

#include <string>
#include <vector>

#include "render/font.h"
#include "render/sprite_batch.h"
#include "render/texture_cache.h"
#include "render/ui_painter.h"
#include "scene/image.h"
#include "scene/math.h"

namespace scene {
class Camera;
class ParticleEmitter;
class Resources;
class SpriteRenderer;
class World;
}  // namespace scene

namespace render {

class Renderer {
 public:
  // What the last draw() did.
  struct Stats {
    int draw_calls = 0;
    int triangles = 0;
    int sprites = 0;    // sprite renderers drawn, summed over cameras
    int particles = 0;  // particles drawn, summed over cameras
    int graphics = 0;   // UI images and texts drawn
  };

  Renderer() = default;
  ~Renderer() { shutdown(); }
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Sets up shaders, buffers and the glyph atlas (the resources folder's
  // baked fonts/DejaVuSans.glyphs, else rasterised from fonts/DejaVuSans.ttf;
  // without either text is not drawn and "render.font" is logged). Atlas
  // pages upload on first use. False, with "render.init" logged, when the GL
  // side cannot be set up.
  bool init(scene::Resources& resources);
  // The glyph atlas rasterised from a TrueType file that came after init
  // (the browser fetches it only when the baked atlas was refused); false,
  // logged, when it gives no font.
  bool load_font(const std::string& ttf_path);
  void shutdown();
  bool ready() const { return ready_; }

  // Draws one frame into the current framebuffer (fb_width x fb_height pixels).
  void draw(scene::World& world, int fb_width, int fb_height);
  // Covers the frame just drawn with a colour (the host's white "Flash");
  // its alpha is the opacity.
  void draw_overlay(const scene::Color& color, int fb_width, int fb_height);
  // The figures overlay's lines (figures_overlay.h) over the frame, top left.
  void draw_figures(const std::vector<std::string>& lines, int fb_width, int fb_height);

  const Stats& stats() const { return stats_; }
  const Font& font() const { return font_; }
  TextureCache& textures() { return textures_; }

 private:
  struct SpriteItem {
    int sorting_order;
    float depth;  // along the camera's view: larger is farther
    long order;
    const scene::SpriteRenderer* renderer;
  };
  struct EmitterItem {
    float depth;
    std::size_t index;
    const scene::ParticleEmitter* emitter;
  };
  // Puts the frame's cameras and UI into the batch (drawn at its flush).
  void collect(scene::World& world, int fb_height);
  void draw_camera(scene::World& world, const scene::Camera& camera);
  void draw_sprite(const scene::SpriteRenderer& sr);
  void draw_particles(const scene::ParticleEmitter& pe);

  static constexpr long kGlCheckFrames = 60;
  bool ready_ = false;
  long draws_ = 0;
  TextureCache textures_;
  SpriteBatch batch_;
  Font font_;
  UiPainter ui_;
  Stats stats_;
  std::vector<const scene::Camera*> cameras_;  // reused every frame
  std::vector<SpriteItem> sprites_;
  std::vector<EmitterItem> emitters_;
};

// The current framebuffer's pixels (from (0, 0), width x height) as RGBA with
// rows top to bottom, like a screenshot. For tests and screenshots: it stalls
// the GPU.
scene::Image read_pixels(int width, int height);

}  // namespace render
