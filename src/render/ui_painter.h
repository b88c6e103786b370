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
class GameObject;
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

// The nearest canvas of the object or its parents; null when there is none.
const scene::Canvas* canvas_of(const scene::GameObject& o);
// Where an image's picture goes on the screen (screen units, origin
// bottom-left): its rectangle, or the centred fit of the picture in it when
// the image keeps the picture's aspect. False when it is not under a canvas
// or its rectangle is empty.
bool image_box(const scene::UiImage& image, scene::Vec2& mn, scene::Vec2& mx);
// The box a label's lines take on the screen, as they are drawn: from the
// leftmost pen start to the rightmost line end, the block of lines' height.
// False when the label draws nothing.
bool text_box(const scene::Text& text, const scene::Canvas& canvas, const Font& font, scene::Vec2& mn, scene::Vec2& mx);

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
