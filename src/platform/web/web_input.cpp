// web_input.cpp: html5.h callbacks to the world's input.
#include "platform/web/web_input.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>

#include "scene/world.h"

namespace platform::web {

namespace {

WebInput* g_input = nullptr;

// Where the canvas is on the page (CSS pixels), for events on the window.
EM_JS(double, gb_canvas_left, (), {
  var c = Module['canvas'];
  return c ? c.getBoundingClientRect().left : 0;
});
EM_JS(double, gb_canvas_top, (), {
  var c = Module['canvas'];
  return c ? c.getBoundingClientRect().top : 0;
});

EM_BOOL on_touch(int type, const EmscriptenTouchEvent* e, void*) {
  if (!g_input) return EM_FALSE;
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        g_input->down(g_input->finger(t.identifier, true), double(t.targetX), double(t.targetY));
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        if (int id = g_input->finger(t.identifier, false); id >= 0) g_input->move(id, double(t.targetX), double(t.targetY));
        break;
      default:  // end, cancel
        if (int id = g_input->finger(t.identifier, false); id >= 0) g_input->up(id);
        g_input->forget_finger(t.identifier);
        break;
    }
  }
  // Handled: the browser makes no mouse events of it (one tap counts once),
  // and does not scroll or zoom the page.
  return EM_TRUE;
}

EM_BOOL on_mouse_down(int, const EmscriptenMouseEvent* e, void*) {
  if (!g_input || e->button != 0) return EM_FALSE;
  g_input->set_mouse_down(true);
  g_input->down(WebInput::kMouseId, double(e->targetX), double(e->targetY));
  return EM_TRUE;
}

// Move and up are on the window, so a drag that leaves the canvas goes on.
EM_BOOL on_mouse_move(int, const EmscriptenMouseEvent* e, void*) {
  if (!g_input || !g_input->mouse_down()) return EM_FALSE;
  g_input->move(WebInput::kMouseId, double(e->clientX) - gb_canvas_left(), double(e->clientY) - gb_canvas_top());
  return EM_FALSE;
}

EM_BOOL on_mouse_up(int, const EmscriptenMouseEvent* e, void*) {
  if (!g_input || e->button != 0 || !g_input->mouse_down()) return EM_FALSE;
  g_input->set_mouse_down(false);
  g_input->up(WebInput::kMouseId);
  return EM_FALSE;
}

EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* e, void*) {
  if (!g_input) return EM_FALSE;
  if (type == EMSCRIPTEN_EVENT_KEYDOWN && !e->repeat && std::strcmp(e->key, "Escape") == 0) {
    g_input->back();
    return EM_TRUE;
  }
  return EM_FALSE;
}

}  // namespace

void WebInput::attach(scene::World& world, const char* canvas) {
  world_ = &world;
  g_input = this;
  emscripten_set_touchstart_callback(canvas, nullptr, EM_FALSE, on_touch);
  emscripten_set_touchmove_callback(canvas, nullptr, EM_FALSE, on_touch);
  emscripten_set_touchend_callback(canvas, nullptr, EM_FALSE, on_touch);
  emscripten_set_touchcancel_callback(canvas, nullptr, EM_FALSE, on_touch);
  emscripten_set_mousedown_callback(canvas, nullptr, EM_FALSE, on_mouse_down);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, on_mouse_move);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, on_mouse_up);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, on_key);
}

void WebInput::detach() {
  if (g_input == this) g_input = nullptr;
  world_ = nullptr;
}

void WebInput::set_sizes(double css_w, double css_h, int fb_w, int fb_h) {
  css_w_ = std::max(css_w, 1.0);
  css_h_ = std::max(css_h, 1.0);
  fb_w_ = std::max(fb_w, 1);
  fb_h_ = std::max(fb_h, 1);
}

scene::Vec2 WebInput::to_screen(double x, double y) const {
  return {static_cast<float>(x * fb_w_ / css_w_), static_cast<float>(fb_h_ - y * fb_h_ / css_h_)};
}

int WebInput::finger(long identifier, bool allocate) {
  if (auto it = fingers_.find(identifier); it != fingers_.end()) return it->second;
  if (!allocate) return -1;
  // The lowest id no finger holds and no held-back lift still uses.
  auto in_use = [&](int id) {
    for (const auto& [k, v] : fingers_)
      if (v == id) return true;
    for (const auto* ids : {&held_, &lift_now_, &lift_later_})
      if (std::find(ids->begin(), ids->end(), id) != ids->end()) return true;
    return false;
  };
  int id = kFirstFingerId;
  while (in_use(id)) ++id;
  fingers_[identifier] = id;
  return id;
}

void WebInput::forget_finger(long identifier) { fingers_.erase(identifier); }

void WebInput::down(int id, double x, double y) {
  if (!world_) return;
  if (std::find(held_.begin(), held_.end(), id) != held_.end()) return;
  held_.push_back(id);
  fresh_.push_back(id);
  if (!pressed_) {
    // The callback runs as the browser hands the event over, before the frame.
    pressed_ = true;
    pressed_at_ = std::chrono::steady_clock::now();
  }
  world_->input().touch_down(id, to_screen(x, y));
}

bool WebInput::take_press(std::chrono::steady_clock::time_point& at) {
  if (!pressed_) return false;
  pressed_ = false;
  at = pressed_at_;
  return true;
}

void WebInput::move(int id, double x, double y) {
  if (!world_ || std::find(held_.begin(), held_.end(), id) == held_.end()) return;
  world_->input().touch_move(id, to_screen(x, y));
}

void WebInput::up(int id) {
  if (!world_) return;
  auto it = std::find(held_.begin(), held_.end(), id);
  if (it == held_.end()) return;
  held_.erase(it);
  if (auto f = std::find(fresh_.begin(), fresh_.end(), id); f != fresh_.end()) {
    fresh_.erase(f);
    lift_later_.push_back(id);  // the world has not seen it down yet
    return;
  }
  world_->input().touch_up(id);
}

void WebInput::back() {
  if (!world_) return;
  world_->input().key_down(scene::Key::back);
  back_frames_ = 2;
}

void WebInput::acceleration(scene::Vec3 a) {
  if (world_) world_->input().set_acceleration(a);
}

void WebInput::before_frame() {
  if (!world_) return;
  // Quick taps: down before the last frame, up now.
  for (int id : lift_now_) world_->input().touch_up(id);
  lift_now_.swap(lift_later_);
  lift_later_.clear();
  fresh_.clear();
  // The Back key is held for one frame.
  if (back_frames_ > 0 && --back_frames_ == 0) world_->input().key_up(scene::Key::back);
}

}  // namespace platform::web
