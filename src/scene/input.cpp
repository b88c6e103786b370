// input.cpp: turns the backend's touch events into per-frame touch phases.
#include "scene/input.h"

#include <algorithm>

namespace scene {

// Queues touch events as they arrive and replays them in order in begin_frame(), so touches,
// pointer and scroll stay fixed between input steps. Held keys change at once, while key presses
// are latched until the next step. One finger at a time also acts as the primary pointer.
void Input::touch_down(int id, Vec2 pos) { pending_.push_back({Pending::down, id, pos}); }
void Input::touch_move(int id, Vec2 pos) { pending_.push_back({Pending::move, id, pos}); }
void Input::touch_up(int id) { pending_.push_back({Pending::up, id, {}}); }
void Input::cancel_all() {
  for (auto& t : touches_) pending_.push_back({Pending::up, t.id, {}});
}
void Input::key_down(Key k) {
  keys_[static_cast<int>(k)] = true;
  // Latched apart from the held state, so a key pressed and released between two frames still
  // counts as pressed for one frame.
  pending_press_[static_cast<int>(k)] = true;
}
void Input::key_up(Key k) { keys_[static_cast<int>(k)] = false; }

void Input::begin_frame(double real_time) {
  // Touches that ended last frame are gone now.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) { return t.phase == TouchPhase::ended || t.phase == TouchPhase::canceled; }),
                 touches_.end());
  // Phases and deltas restart before the replay, which then adds up this frame's moves.
  for (auto& t : touches_) {
    t.phase = TouchPhase::stationary;
    t.delta = {};
  }
  pointer_began_ = pointer_ended_ = false;
  if (pointer_ < 0) {
    // keep pointer_pos_ at the last place the finger was
  }
  // A down and up in the same batch leave one touch already in the ended phase, with both pointer
  // flags set; it stays visible until the next call erases it.
  for (const auto& p : pending_) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == p.id; });
    switch (p.kind) {
      case Pending::down:
        if (it == touches_.end()) touches_.push_back({p.id, p.pos, {}, TouchPhase::began, real_time});
        // Only a new down can claim a free pointer; fingers already resting do not inherit it.
        if (pointer_ < 0) {
          pointer_ = p.id;
          pointer_began_ = true;
          pointer_pos_ = p.pos;
        }
        break;
      case Pending::move:
        if (it != touches_.end()) {
          // Moves accumulate: from 10 to 14 to 20 gives a delta of 10.
          it->delta = it->delta + (p.pos - it->position);
          it->position = p.pos;
          if (it->phase != TouchPhase::began) it->phase = TouchPhase::moved;
          if (p.id == pointer_) pointer_pos_ = p.pos;
        }
        break;
      case Pending::up:
        if (it != touches_.end()) it->phase = TouchPhase::ended;
        if (p.id == pointer_) {
          pointer_ = -1;
          pointer_ended_ = true;
        }
        break;
    }
  }
  pending_.clear();
  scroll_ = pending_scroll_;
  pending_scroll_ = 0;
  for (int i = 0; i < static_cast<int>(Key::count); ++i) {
    pressed_[i] = pending_press_[i];
    pending_press_[i] = false;
  }
}

}  // namespace scene
