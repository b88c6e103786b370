// input_mapper.cpp: SDL events to touches, keys, scroll and shakes.
#include "platform/sdl/input_mapper.h"

#include <algorithm>

#include "platform/headless/hit_test.h"
#include "platform/headless/test_driver.h"
#include "scene/log.h"
#include "scene/world.h"

namespace platform::sdl {

using scene::Vec2;

namespace {

// Turns SDL events into touches, keys, scroll and acceleration on the world's input. handle()
// resolves an event to a touch id or an Action; press() and release() turn actions into keys and
// touches, and all touches go through down() and up(). These share held_, fresh_ and the two lift
// lists, which before_frame() moves on, so it has to run once before each world frame. Positions
// depend on the sizes last given to set_sizes().
bool contains(const std::vector<int>& v, int id) { return std::find(v.begin(), v.end(), id) != v.end(); }

void erase(std::vector<int>& v, int id) { v.erase(std::remove(v.begin(), v.end(), id), v.end()); }

// Relies on button_1 to button_9 being the first nine values of Action, in order.
bool is_button(Action a) { return a <= Action::button_9; }

int button_number(Action a) { return static_cast<int>(a) - static_cast<int>(Action::button_1) + 1; }

// The Input key an action holds, if any.
std::optional<scene::Key> input_key(Action a) {
  if (a == Action::back) return scene::Key::back;
  if (!is_button(a)) return std::nullopt;
  int n = button_number(a);
  if (n == 1) return scene::Key::fire;
  // The keys from button_2 on are taken as consecutive: button_5 has n = 5 and becomes
  // Key::button_2 + 3.
  return static_cast<scene::Key>(static_cast<int>(scene::Key::button_2) + (n - 2));
}

// The touch id an action's touch uses.
int action_touch_id(Action a) { return InputMapper::kFirstActionId + static_cast<int>(a); }

}  // namespace

std::optional<Action> key_action(SDL_Keycode key) {
  // Digit keycodes run in sequence, as Action's buttons do: SDLK_3 - SDLK_1 is 2, which is
  // button_3. The keypad's 1 to 9 do the same.
  if (key >= SDLK_1 && key <= SDLK_9) return static_cast<Action>(key - SDLK_1);
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return static_cast<Action>(key - SDLK_KP_1);
  switch (key) {
    case SDLK_SPACE: return Action::button_1;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Action::back;
    case SDLK_LEFT: return Action::left;
    case SDLK_RIGHT: return Action::right;
    case SDLK_s: return Action::shake;
    default: return std::nullopt;
  }
}

std::optional<Action> gamepad_action(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return Action::button_1;
    case SDL_CONTROLLER_BUTTON_B: return Action::back;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Action::button_2;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Action::button_3;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Action::left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Action::right;
    default: return std::nullopt;
  }
}

std::string action_button_name(Action a) {
  return is_button(a) ? "btn_gun_meny_" + std::to_string(button_number(a)) : std::string();
}

const std::vector<std::string>& arrow_targets(Action a) {
  // The weapon carousel's arrows first.
  static const std::vector<std::string> left = {"btn_prev", "btn_left", "arrow_left"};
  static const std::vector<std::string> right = {"btn_next", "btn_right", "arrow_right"};
  static const std::vector<std::string> none;
  return a == Action::left ? left : a == Action::right ? right : none;
}

void InputMapper::set_sizes(int window_w, int window_h, int framebuffer_w, int framebuffer_h) {
  // At least 1, so that to_screen() does not divide by zero when a size is reported as 0.
  win_w_ = std::max(1, window_w);
  win_h_ = std::max(1, window_h);
  fb_w_ = std::max(1, framebuffer_w);
  fb_h_ = std::max(1, framebuffer_h);
}

Vec2 InputMapper::to_screen(float x, float y) const {
  // The centre of the pixel under the cursor, in framebuffer pixels, y up.
  float sx = static_cast<float>(fb_w_) / static_cast<float>(win_w_);
  float sy = static_cast<float>(fb_h_) / static_cast<float>(win_h_);
  // With a 1280x720 window on a 2560x1440 framebuffer, the top left point (0, 0) becomes (1,
  // 1439).
  return {(x + 0.5f) * sx, static_cast<float>(fb_h_) - (y + 0.5f) * sy};
}

void InputMapper::down(int id, Vec2 pos, scene::World& w) {
  // Still down for the game (its lift is held back): this press is lost.
  if (contains(held_, id)) return;
  w.input().touch_down(id, pos);
  held_.push_back(id);
  fresh_.push_back(id);
}

void InputMapper::up(int id, scene::World& w) {
  // Ignores an id that is not down, and one whose lift is already waiting, so no touch is lifted
  // twice.
  if (!contains(held_, id) || contains(lift_now_, id) || contains(lift_later_, id)) return;
  if (contains(fresh_, id)) {
    lift_later_.push_back(id);  // the game has not seen it down yet
    return;
  }
  w.input().touch_up(id);
  erase(held_, id);
}

void InputMapper::before_frame(scene::World& w) {
  // Say a touch went down and up before frame N. This call for frame N moves it from lift_later_
  // to lift_now_, frame N sees it down, and the call for frame N + 1 lifts it. Lifting comes
  // before the swap, or the touch would go up without a frame having seen it.
  for (int id : lift_now_) {
    w.input().touch_up(id);
    erase(held_, id);
  }
  lift_now_.swap(lift_later_);
  lift_later_.clear();
  fresh_.clear();

  scene::Input& in = w.input();
  if (shake_left_ > 0) {
    // The resting value is read on the first shake frame only; later the input holds the shake's
    // own value. Even frames push x one way and odd frames the other, and the first call after the
    // last shake frame puts the rest back.
    if (shake_frame_ == 0) rest_ = in.acceleration();
    float side = (shake_frame_ % 2 == 0) ? platform::TestDriver::kShakeG : -platform::TestDriver::kShakeG;
    in.set_acceleration({rest_.x + side, rest_.y, rest_.z});
    ++shake_frame_;
    --shake_left_;
  } else if (shake_frame_ > 0) {
    in.set_acceleration(rest_);
    shake_frame_ = 0;
  }
}

void InputMapper::press(Action a, scene::World& w) {
  // Two keys for one action, such as 1 and Space, make a single hold: the second press does
  // nothing and the first release ends it.
  if (std::find(actions_held_.begin(), actions_held_.end(), a) != actions_held_.end()) return;
  if (a == Action::shake) {
    // A shake runs by frame count and is not entered in actions_held_, so letting go of its key
    // changes nothing. Both counters must be 0, which keeps a new shake from starting before the
    // resting acceleration is restored.
    if (shake_left_ == 0 && shake_frame_ == 0) shake_left_ = platform::TestDriver::kShakeFrames;
    return;
  }
  actions_held_.push_back(a);
  if (auto k = input_key(a)) w.input().key_down(*k);

  std::vector<std::string> names;
  if (is_button(a))
    names.push_back(action_button_name(a));
  else
    names = arrow_targets(a);
  std::string why;
  // The first name that exists and has a usable touch point wins. Absent names are passed over
  // silently; only if one was found but none could be touched is the last reason logged. The Input
  // key is held either way.
  for (const std::string& name : names) {
    if (!w.find(name)) continue;
    platform::TouchPoint t = platform::touch_point(w, name);
    if (t.error.empty()) {
      down(action_touch_id(a), t.screen, w);
      return;
    }
    why = t.error;
  }
  if (!why.empty()) scene::log().info("desktop.key_target", "the key's button cannot be pressed: " + why);
}

void InputMapper::release(Action a, scene::World& w) {
  auto it = std::find(actions_held_.begin(), actions_held_.end(), a);
  if (it == actions_held_.end()) return;
  actions_held_.erase(it);
  if (auto k = input_key(a)) w.input().key_up(*k);
  // Does nothing when press() found no object to touch, since the id is then not in held_.
  up(action_touch_id(a), w);
}

int InputMapper::finger_id(SDL_FingerID f, bool allocate) {
  auto it = fingers_.find(f);
  if (it != fingers_.end()) return it->second;
  if (!allocate) return -1;
  for (int id = kFirstFingerId; id < kFirstFingerId + kMaxFingers; ++id) {
    bool used = std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& p) { return p.second == id; });
    // A finger that tapped between frames has left fingers_, but its id stays in held_ until the
    // lift. If that was id 1, a new finger gets 2. When no id is free the result is -1 and the
    // finger is ignored.
    if (!used && !contains(held_, id)) {
      fingers_[f] = id;
      return id;
    }
  }
  return -1;
}

bool InputMapper::handle(const SDL_Event& e, scene::World& w) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL can report a finger a second time as a mouse; taking both would make two touches of
      // one tap.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      if (!mouse_down_) {
        mouse_down_ = true;
        down(kMouseId, to_screen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), w);
      }
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouse_down_) return false;
      // A click made while the last one's lift is waiting sets mouse_down_ but starts no touch, so
      // its motion must not drag the old one.
      if (!contains(lift_later_, kMouseId) && !contains(lift_now_, kMouseId))
        w.input().touch_move(kMouseId, to_screen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      if (mouse_down_) {
        mouse_down_ = false;
        up(kMouseId, w);
      }
      return true;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
      float notches = e.wheel.preciseY;
      // A flipped wheel reports its amounts with the opposite sign; negating gives the same
      // direction for both settings.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      if (notches != 0) w.input().scroll(notches * kScrollPerNotch);
      return true;
    }
    case SDL_FINGERDOWN: {
      int id = finger_id(e.tfinger.fingerId, true);
      // Finger positions are fractions of the window with y down: (0.25, 0.25) on a 1280x720
      // framebuffer is (320, 540).
      if (id >= 0) down(id, {e.tfinger.x * fb_w_, (1.0f - e.tfinger.y) * fb_h_}, w);
      return true;
    }
    case SDL_FINGERMOTION: {
      int id = finger_id(e.tfinger.fingerId, false);
      if (id >= 0 && !contains(lift_later_, id) && !contains(lift_now_, id))
        w.input().touch_move(id, {e.tfinger.x * fb_w_, (1.0f - e.tfinger.y) * fb_h_});
      return true;
    }
    case SDL_FINGERUP: {
      int id = finger_id(e.tfinger.fingerId, false);
      if (id >= 0) {
        fingers_.erase(e.tfinger.fingerId);
        up(id, w);
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      auto a = key_action(e.key.keysym.sym);
      if (!a) return false;
      if (e.type == SDL_KEYDOWN) {
        // Auto-repeat is consumed without a new press.
        if (!e.key.repeat) press(*a, w);
      } else {
        release(*a, w);
      }
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto a = gamepad_action(e.cbutton.button);
      if (!a) return false;
      if (e.type == SDL_CONTROLLERBUTTONDOWN)
        press(*a, w);
      else
        release(*a, w);
      return true;
    }
    default:
      return false;
  }
}

void InputMapper::release_all(scene::World& w) {
  // Works on a copy, because release() erases from actions_held_. The lifts still go through up(),
  // so a touch no frame has seen yet is lifted by a later before_frame().
  std::vector<Action> held = actions_held_;
  for (Action a : held) release(a, w);
  if (mouse_down_) {
    mouse_down_ = false;
    up(kMouseId, w);
  }
  std::vector<SDL_FingerID> fingers;
  for (const auto& p : fingers_) fingers.push_back(p.first);
  for (SDL_FingerID f : fingers) {
    int id = fingers_[f];
    fingers_.erase(f);
    up(id, w);
  }
}

}  // namespace platform::sdl
