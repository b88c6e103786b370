// ui_painter.h: draws the UI canvases over the world: UiImage rectangles (with
// horizontal, vertical and radial fill amounts, colour and opacity, preserved
// aspect) and Text labels (font size in canvas units, "\n" line breaks, left /
// centre / right alignment, the block centred vertically in its rectangle),
// in canvas sort order, then creation order, the order in which the engine's
// pointer picks the topmost element. Used by Renderer; part of src/render/.
#pragma once

#include <vector>

#include "render/sprite_batch.h"
#include "scene/math.h"

namespace scene {
class Canvas;
class Graphic;
class Text;
class UiImage;
class World;
}  // namespace scene

namespace render {

class Font;
class TextureCache;

// The outline of a radial fill of `amount` (0..1) in the square [-1, 1]^2,
// starting at the top centre and going clockwise, as a triangle fan: the
// centre first. Returns the number of points written (at most 7; 0 when
// amount <= 0).
int radial_fill_fan(float amount, scene::Vec2 out[7]);

class UiPainter {
 public:
  // Draws every canvas of `world`; `fb_scale` is framebuffer pixels per
  // screen unit (text edges are smoothed over one framebuffer pixel).
  // Returns the number of graphics drawn.
  int draw(scene::World& world, SpriteBatch& batch, TextureCache& textures, const Font* font, float fb_scale);

 private:
  struct Item {
    int sort_order;
    long order;
    scene::Graphic* graphic;
    const scene::Canvas* canvas;
  };
  bool draw_image(scene::UiImage& image, SpriteBatch& batch, TextureCache& textures);
  bool draw_text(scene::Text& text, const scene::Canvas& canvas, SpriteBatch& batch, const Font& font, float fb_scale);
  std::vector<Item> items_;  // reused every frame
};

}  // namespace render
