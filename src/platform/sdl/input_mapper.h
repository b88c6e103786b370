// input_mapper.h: turns SDL's events into the world's input (scene::Input),
// the way a phone would have delivered them. Part of the desktop backend
// (src/platform/sdl/).
//
//   mouse       the left button is a finger (touch id 0): down, moves while
//               held, up; positions in framebuffer pixels, origin bottom-left.
//               Mouse events SDL makes up from touches are ignored.
//   touch       each finger is a touch (ids from kFirstFingerId on)
//   wheel       the scroll axis, 0.1 a notch
//   keys        1..9 (and the keypad's) the nine action buttons, Space the
//               first (fire), Escape Back, left/right arrows the carousel,
//               S a shake
//   gamepad     A fire, B Back, the shoulder buttons buttons 2 and 3, the
//               d-pad's left/right the carousel
//
// An action button is pressed the way a finger would press it: a touch goes
// down at the centre of the gun stage's "btn_gun_meny_N" (so it takes the
// game's own UI path) and lifts when the key does; the key itself is also
// held in Input (Key::fire, Key::button_2..9). The carousel arrows touch the
// first object of a small table of names (arrow_targets()) that is there.
// A touch that goes down and up between two frames is lifted one frame
// later, so the game always sees the press.
#pragma once

#include <SDL.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "scene/input.h"
#include "scene/math.h"

namespace scene {
class World;
}

namespace platform::sdl {

enum class Action {
  button_1, button_2, button_3, button_4, button_5, button_6, button_7, button_8, button_9,
  back, left, right, shake,
};

// The action of a key / gamepad button, if any.
std::optional<Action> key_action(SDL_Keycode key);
std::optional<Action> gamepad_action(Uint8 button);
// "btn_gun_meny_N" for button_1..button_9; "" otherwise.
std::string action_button_name(Action a);

// Objects the carousel arrows touch, in the order tried. The menus fill these
// in with the carousel's own names.
const std::vector<std::string>& arrow_targets(Action a);

class InputMapper {
 public:
  static constexpr int kMouseId = 0;
  static constexpr int kFirstFingerId = 1;     // touch-screen fingers: 1..kMaxFingers
  static constexpr int kMaxFingers = 10;
  static constexpr int kFirstActionId = 100;   // touches made by keys and gamepad buttons
  static constexpr float kScrollPerNotch = 0.1f;

  // The window in points (what mouse events use) and its framebuffer in pixels.
  void set_sizes(int window_w, int window_h, int framebuffer_w, int framebuffer_h);

  // One event. True when it was input (and has been fed to the world).
  bool handle(const SDL_Event& e, scene::World& world);
  // Before each frame of the world: the shake's acceleration, and the lifts
  // held back from the frame before.
  void before_frame(scene::World& world);
  // Lets go of everything held (the window lost the focus).
  void release_all(scene::World& world);

  bool mouse_down() const { return mouse_down_; }
  int fingers_down() const { return static_cast<int>(fingers_.size()); }
  bool shaking() const { return shake_left_ > 0; }

  // Framebuffer pixels, origin bottom-left, of a point in window points.
  scene::Vec2 to_screen(float x, float y) const;

 private:
  void press(Action a, scene::World& w);
  void release(Action a, scene::World& w);
  void down(int id, scene::Vec2 pos, scene::World& w);
  void up(int id, scene::World& w);
  int finger_id(SDL_FingerID f, bool allocate);

  int win_w_ = 1, win_h_ = 1, fb_w_ = 1, fb_h_ = 1;
  bool mouse_down_ = false;
  std::map<SDL_FingerID, int> fingers_;
  std::vector<int> held_;        // touch ids down
  std::vector<int> fresh_;       // touch ids that went down since the last frame
  std::vector<int> lift_now_;    // lifted at the next before_frame
  std::vector<int> lift_later_;  // lifted at the one after (went down and up between frames)
  std::vector<Action> actions_held_;
  int shake_left_ = 0;
  int shake_frame_ = 0;
  scene::Vec3 rest_{0, 0, -1};
};

}  // namespace platform::sdl
