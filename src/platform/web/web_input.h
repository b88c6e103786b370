// web_input.h: the page's input as the world sees it: every finger on the
// canvas a touch of its own, the left mouse button a finger, the Escape key
// and the browser's back gesture (web/js/host.js turns a history step back
// into gb_back) as the Back key, and the device's motion as the
// accelerometer. Positions are framebuffer pixels, origin bottom-left, as on
// the desktop. A touch that goes down and up between two frames is lifted one
// frame later, so the game always sees the press. Part of the browser
// backend (src/platform/web/).
#pragma once

#include <chrono>
#include <map>
#include <vector>

#include "scene/input.h"
#include "scene/math.h"

namespace scene {
class World;
}

namespace platform::web {

class WebInput {
 public:
  static constexpr int kMouseId = 0;
  static constexpr int kFirstFingerId = 1;

  // Registers the html5.h callbacks on the canvas (touch, mouse) and the
  // window (mouse up and move, keys). `world` receives the input from now on.
  void attach(scene::World& world, const char* canvas_selector);
  void detach();

  // The canvas's size in CSS pixels and in framebuffer pixels.
  void set_sizes(double css_w, double css_h, int fb_w, int fb_h);
  // Before each frame: lifts held back from the frame before, the Back key
  // let go, the newest acceleration.
  void before_frame();

  // From JavaScript (web_main.cpp's exports).
  void back();
  void acceleration(scene::Vec3 a);  // in g, the engine's axes (see docs/web.md)

  // Callbacks (public for the C callbacks of html5.h).
  void down(int id, double css_x, double css_y);
  void move(int id, double css_x, double css_y);
  void up(int id);
  int finger(long identifier, bool allocate);
  void forget_finger(long identifier);
  bool mouse_down() const { return mouse_down_; }
  void set_mouse_down(bool d) { mouse_down_ = d; }
  scene::Vec2 to_screen(double css_x, double css_y) const;
  int fingers_down() const { return static_cast<int>(fingers_.size()); }
  // The first press (touch or mouse) since the last call, when it came on
  // the steady clock: for the touch-to-sound time. False when none came.
  bool take_press(std::chrono::steady_clock::time_point& at);

 private:
  scene::World* world_ = nullptr;
  double css_w_ = 1, css_h_ = 1;
  int fb_w_ = 1, fb_h_ = 1;
  bool mouse_down_ = false;
  bool pressed_ = false;
  std::chrono::steady_clock::time_point pressed_at_;
  std::map<long, int> fingers_;  // the browser's touch identifier -> our id
  std::vector<int> held_;        // ids down
  std::vector<int> fresh_;       // went down since the last frame
  std::vector<int> lift_later_;  // went down and up between two frames: lifted after the next one
  std::vector<int> lift_now_;    // lifted before the coming frame
  int back_frames_ = 0;          // the Back key goes up when this reaches 0
};

}  // namespace platform::web
