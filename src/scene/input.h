// input.h: what the player does, as the world sees it during one frame.
// The pointer is a finger: it exists only while a touch or mouse button is
// down. Backends and the test driver feed events between frames; the world
// turns them into touch phases and pointer handlers at the input step.
#pragma once

#include <vector>

#include "scene/math.h"

namespace scene {

enum class TouchPhase { began, moved, stationary, ended, canceled };

struct Touch {
  int id = 0;
  Vec2 position;        // screen pixels, origin bottom-left
  Vec2 delta;           // movement since the last frame, pixels
  TouchPhase phase = TouchPhase::began;
  double begin_time = 0;  // real time of the touch's start
};

enum class Key { back, fire, button_2, button_3, button_4, button_5, button_6, button_7, button_8, button_9, count };

class Input {
 public:
  // --- fed by the backend between frames ---------------------------------
  void touch_down(int id, Vec2 pos);
  void touch_move(int id, Vec2 pos);
  void touch_up(int id);
  void cancel_all();
  void scroll(float amount) { pending_scroll_ += amount; }
  void key_down(Key k);
  void key_up(Key k);
  void set_acceleration(Vec3 a) { acceleration_ = a; }
  void set_screen(int w, int h) { screen_w_ = w; screen_h_ = h; }

  // --- read by scripts -----------------------------------------------------
  const std::vector<Touch>& touches() const { return touches_; }
  int touch_count() const { return static_cast<int>(touches_.size()); }
  // The primary pointer (the first finger down), while it exists.
  bool pointer_held() const { return pointer_ >= 0; }
  bool pointer_pressed_this_frame() const { return pointer_began_; }
  bool pointer_released_this_frame() const { return pointer_ended_; }
  Vec2 pointer_position() const { return pointer_pos_; }
  float scroll_delta() const { return scroll_; }
  bool key(Key k) const { return keys_[static_cast<int>(k)]; }
  bool key_pressed(Key k) const { return pressed_[static_cast<int>(k)]; }
  Vec3 acceleration() const { return acceleration_; }
  int screen_width() const { return screen_w_; }
  int screen_height() const { return screen_h_; }
  float aspect() const { return screen_h_ > 0 ? float(screen_w_) / float(screen_h_) : 1.0f; }

  // --- called by the world at the input step -------------------------------
  void begin_frame(double real_time);

 private:
  struct Pending {
    enum Kind { down, move, up } kind;
    int id;
    Vec2 pos;
  };
  std::vector<Pending> pending_;
  std::vector<Touch> touches_;
  int pointer_ = -1;  // touch id of the primary pointer, -1 when none
  Vec2 pointer_pos_;
  bool pointer_began_ = false, pointer_ended_ = false;
  float pending_scroll_ = 0, scroll_ = 0;
  bool keys_[static_cast<int>(Key::count)] = {};
  bool pressed_[static_cast<int>(Key::count)] = {};
  bool pending_press_[static_cast<int>(Key::count)] = {};
  Vec3 acceleration_{0, 0, -1};
  int screen_w_ = 1920, screen_h_ = 1080;
};

}  // namespace scene
