// layout_check.h: finds overlap and cut-off on a screen by the layout's own
// rectangles, as the renderer places them (image_box, text_box): every
// visible label, control (button, toggle, slider) and picture must lie
// inside the screen (or wholly off it, as a page slid away), a label inside
// the picture it sits on; no two labels or controls may overlap (a label in
// its own control is fine, and so is a control laid over one it wholly
// covers), no picture may cover one, and one on a picture drawn below it
// must lie wholly on it. Only what is drawn above the topmost full-screen
// picture counts (an open panel's dimmer hides the page below). The render
// tests and the browser test hook ask it on every screen they reach.
#pragma once

#include <string>
#include <vector>

#include "scene/math.h"

namespace scene {
class GameObject;
class World;
}  // namespace scene

namespace render {

class Font;

struct LayoutBox {
  enum class Kind { label, control, picture } kind;
  const scene::GameObject* object;
  scene::Vec2 mn, mx;  // screen units, origin bottom-left
  int sort_order;
  long order;
};

// Every drawn label, control and picture above the topmost full-screen
// picture, in drawing order.
std::vector<LayoutBox> visible_boxes(scene::World& w, const Font& font);
// What is wrong with the screen's layout, one line each; empty when nothing is.
std::vector<std::string> layout_problems(scene::World& w, const Font& font);

}  // namespace render
