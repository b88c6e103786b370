// ui.h: the user interface elements: canvas (screen-space, scaled from a
// reference resolution), images (UiImage) with fill amount, text labels, toggles,
// sliders, buttons and event triggers. Positions follow RectLayout (object.h).
#pragma once

#include <string>
#include <vector>

#include "scene/component.h"
#include "scene/math.h"
#include "scene/ref.h"
#include "scene/resources_types.h"
#include "scene/script.h"
#include "scene/value.h"

namespace scene {

// A call bound in the scene: a script method on an object, with a fixed
// argument, or with the element's new value when `pass_value` is set.
struct UiCall {
  Ref target;
  std::string method;
  Value arg;
  bool pass_value = false;
};
void run_calls(World& w, const std::vector<UiCall>& calls, const Value& dynamic);

class Canvas : public Component {
 public:
  Vec2 reference_resolution{1920, 1080};
  float match = 0.5f;  // 0: match width, 1: match height (log blend between)
  // Instead of `match`: the largest scale at which the whole reference
  // rectangle fits the screen, so a layout made for it is never cut on any
  // screen shape (the spare room goes to the longer side).
  bool expand = false;
  int sort_order = 0;
  float scale_factor() const;  // screen pixels per canvas unit
};

// Screen rectangle of a UI object in pixels (origin bottom-left); false when
// it is not under a canvas.
bool ui_screen_rect(const GameObject& o, Vec2& min, Vec2& max);

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycast_target = true;
  long order = 0;  // creation order; later draws on top
  void on_activate() override;
  void on_deactivate() override;

 private:
  int slot_ = -1;
};

// A picture in the UI (the sprite renderer's counterpart under a canvas).
class UiImage : public Graphic {
 public:
  SpritePtr sprite;
  enum class Fill { none, horizontal, vertical, radial } fill_method = Fill::none;
  float fill_amount = 1;  // 0..1
  bool preserve_aspect = false;
};

class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  // Changing the text is an event ("text") a player would notice.
  void set_text(const std::string& t);
  float font_size = 32;
  enum class Align { left, center, right } align = Align::center;
  // Lines wider than the rectangle break at spaces (a longer word still
  // runs over); without it a line is drawn whole.
  bool wrap = false;

 private:
  std::string text_;
};

class Selectable : public Component {
 public:
  bool interactable = true;
};

class Button : public Selectable {
 public:
  std::vector<UiCall> on_click;
};

class Toggle : public Selectable {
 public:
  Ref graphic;  // checkmark, shown while on
  std::vector<UiCall> on_value_changed;
  bool is_on() const { return on_; }
  // Sets the state; notify=false changes it without calling the bindings.
  void set_on(bool on, bool notify = true);
  void toggle() { set_on(!on_); }

 private:
  bool on_ = false;
};

class Slider : public Selectable {
 public:
  float min_value = 0, max_value = 1;
  bool whole_numbers = false;
  Ref fill;    // image scaled with the value (optional)
  Ref handle;  // moved with the value (optional)
  std::vector<UiCall> on_value_changed;
  float value() const { return value_; }
  // Clamps to the range (and rounds with whole_numbers).
  void set_value(float v, bool notify = true);
  float normalized() const;
  // A press or drag at a screen point sets the value along the slider.
  void set_from_screen(Vec2 screen);

 private:
  float value_ = 0;
};

class EventTrigger : public Component {
 public:
  enum class Kind { pointer_enter, pointer_exit, pointer_down, pointer_up, pointer_click, drag };
  struct Entry {
    Kind kind;
    std::vector<UiCall> calls;
  };
  std::vector<Entry> entries;
  bool fire(Kind k);  // true when some entry matched
};

}  // namespace scene
