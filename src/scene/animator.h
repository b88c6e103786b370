// animator.h: a state machine of clips: named states, parameters (bool, int,
// float, trigger), transitions with conditions and exit times, a speed, and
// an enabled flag (a disabled animator leaves its objects where scripts put them).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "scene/animation.h"
#include "scene/component.h"

namespace scene {

struct AnimatorCondition {
  enum Op { if_true, if_false, greater, less, equals, not_equal } op = if_true;
  std::string parameter;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string from;  // "" = from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool has_exit_time = false;
  float exit_time = 1;  // normalized
  float duration = 0;   // cross-fade seconds
};

struct AnimatorStateDesc {
  std::string name;
  AnimationClipPtr clip;  // may be null (an empty state)
  float speed = 1;
  bool loop = false;
};

class Animator : public Component {
 public:
  void add_state(AnimatorStateDesc s);
  void add_transition(AnimatorTransition t);
  void set_default_state(const std::string& s) { default_state_ = s; }
  void add_parameter(const std::string& name, float initial = 0, bool trigger = false);

  // Jumps to a state; normalized_time < 0 keeps the time when already in it.
  bool play(const std::string& state, float normalized_time = 0);
  bool cross_fade(const std::string& state, float seconds, float normalized_time = 0);
  void set_bool(const std::string& p, bool v) { set(p, v ? 1.0f : 0.0f); }
  void set_float(const std::string& p, float v) { set(p, v); }
  void set_int(const std::string& p, int v) { set(p, static_cast<float>(v)); }
  void set_trigger(const std::string& p) { set(p, 1.0f); }
  void reset_trigger(const std::string& p) { set(p, 0.0f); }
  bool get_bool(const std::string& p) const { return get(p) >= 0.5f; }
  float get_float(const std::string& p) const { return get(p); }
  int get_int(const std::string& p) const { return static_cast<int>(get(p)); }

  bool has_state(const std::string& state) const { return state_desc(state) != nullptr; }
  const std::string& current_state() const { return current_; }
  float normalized_time() const;
  bool in_transition() const { return !next_.empty(); }
  float speed = 1;
  void set_enabled(bool on) override;

  void advance(float dt);
  void on_activate() override;
  void on_deactivate() override;
  // Takes over the setup of `from` (states, transitions, parameters and their
  // values, default state, speed), not where it is playing: a copy of an
  // object starts from the default state.
  void copy_setup(const Animator& from);
  // The setup as text (states, parameters, transitions, default state), for
  // checks and logs.
  std::string setup_text() const;

 private:
  const AnimatorStateDesc* state_desc(const std::string& n) const;
  void set(const std::string& p, float v);
  float get(const std::string& p) const;
  void enter(const std::string& state, float normalized_time);
  bool conditions_hold(const AnimatorTransition& t);
  std::vector<AnimatorStateDesc> states_;
  std::vector<AnimatorTransition> transitions_;
  std::map<std::string, float> params_;
  std::map<std::string, bool> is_trigger_;
  std::string default_state_;
  std::string current_, next_;
  float time_ = 0, next_time_ = 0, fade_ = 0, fade_len_ = 0;
  ClipSampler sampler_;
  std::map<std::string, int> bindings_;
  bool entered_ = false;
  int slot_ = -1;
};

}  // namespace scene
