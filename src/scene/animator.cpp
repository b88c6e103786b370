// animator.cpp: the clip state machine.
#include "scene/animator.h"

#include "scene/events.h"
#include "scene/log.h"
#include "scene/object.h"
#include "scene/world.h"

namespace scene {

// Runs one current state, plus a second one while a fade is under way. Setters only store
// parameters; advance enters the default state if nothing was chosen yet, takes at most one
// transition, then steps the clips, fires their events and writes the mixed pose through
// ClipSampler. current_ and time_ describe the state being left until the fade ends, when next_
// and next_time_ take their place. The first state added becomes the default until another is set.
void Animator::add_state(AnimatorStateDesc s) {
  if (default_state_.empty()) default_state_ = s.name;
  states_.push_back(std::move(s));
}
void Animator::add_transition(AnimatorTransition t) { transitions_.push_back(std::move(t)); }
void Animator::add_parameter(const std::string& name, float initial, bool trigger) {
  params_[name] = initial;
  is_trigger_[name] = trigger;
}

const AnimatorStateDesc* Animator::state_desc(const std::string& n) const {
  for (const auto& s : states_)
    if (s.name == n) return &s;
  return nullptr;
}

void Animator::set(const std::string& p, float v) {
  auto it = params_.find(p);
  if (it == params_.end()) {
    log().warning("animator.no_parameter", "\"" + object().path() + "\": animator has no parameter \"" + p + "\"");
    return;
  }
  it->second = v;
}

float Animator::get(const std::string& p) const {
  auto it = params_.find(p);
  return it == params_.end() ? 0 : it->second;
}

float Animator::normalized_time() const {
  const AnimatorStateDesc* d = state_desc(current_);
  if (!d || !d->clip || d->clip->length <= 0) return 0;
  // Looping states keep an unwrapped time_, so this can pass 1 and an exit time of 2.5 waits for
  // two and a half loops. Other states stop at 1.
  return time_ / d->clip->length;
}

void Animator::enter(const std::string& state, float normalized_time) {
  const AnimatorStateDesc* d = state_desc(state);
  current_ = state;
  next_.clear();
  float len = d && d->clip ? d->clip->length : 0;
  time_ = normalized_time * len;
  if (world().events().enabled()) world().emit("animator", &object(), {{"state", state}});
}

bool Animator::play(const std::string& state, float normalized_time) {
  if (!state_desc(state)) {
    log().error("animator.no_state", "\"" + object().path() + "\": animator has no state \"" + state + "\"");
    return false;
  }
  // Keeps the first advance from replacing this choice with the default state.
  entered_ = true;
  if (normalized_time < 0 && state == current_) return true;
  enter(state, normalized_time < 0 ? 0 : normalized_time);
  return true;
}

bool Animator::cross_fade(const std::string& state, float seconds, float normalized_time) {
  const AnimatorStateDesc* d = state_desc(state);
  if (!d) {
    log().error("animator.no_state", "\"" + object().path() + "\": animator has no state \"" + state + "\"");
    return false;
  }
  entered_ = true;
  if (seconds <= 0 || current_.empty()) return play(state, normalized_time);
  // The state being left stays current until advance completes the fade; a fade already running is
  // dropped in favour of this one, which starts from 0.
  next_ = state;
  next_time_ = normalized_time * (d->clip ? d->clip->length : 0);
  fade_ = 0;
  fade_len_ = seconds;
  return true;
}

bool Animator::conditions_hold(const AnimatorTransition& t) {
  for (const auto& c : t.conditions) {
    float v = get(c.parameter);
    bool ok = false;
    switch (c.op) {
      case AnimatorCondition::if_true: ok = v >= 0.5f; break;
      case AnimatorCondition::if_false: ok = v < 0.5f; break;
      case AnimatorCondition::greater: ok = v > c.threshold; break;
      case AnimatorCondition::less: ok = v < c.threshold; break;
      case AnimatorCondition::equals: ok = v == c.threshold; break;
      case AnimatorCondition::not_equal: ok = v != c.threshold; break;
    }
    if (!ok) return false;
  }
  if (t.has_exit_time && normalized_time() < t.exit_time) return false;
  return true;
}

void Animator::set_enabled(bool on) { Component::set_enabled(on); }

void Animator::advance(float dt) {
  if (!entered_) {
    entered_ = true;
    if (!default_state_.empty()) enter(default_state_, 0);
  }
  if (current_.empty()) return;
  float step = dt * speed;
  // Transitions (not while one runs).
  if (next_.empty()) {
    // The first match in the order added wins.
    for (const auto& t : transitions_) {
      if (!t.from.empty() && t.from != current_) continue;
      // An any-state transition does not restart the state it leads to; one that names its source
      // may lead back to itself.
      if (t.to == current_ && t.from.empty()) continue;
      if (!conditions_hold(t)) continue;
      // Triggers of transitions not taken stay set, so one set during a fade is still there when
      // transitions are looked at again.
      for (const auto& c : t.conditions)
        if (is_trigger_[c.parameter]) params_[c.parameter] = 0;  // triggers are consumed
      if (t.duration > 0) {
        next_ = t.to;
        next_time_ = 0;
        fade_ = 0;
        fade_len_ = t.duration;
      } else {
        enter(t.to, 0);
      }
      break;
    }
  }
  GameObject& self = object();
  auto run = [&](const std::string& name, float& t, float w) {
    const AnimatorStateDesc* d = state_desc(name);
    if (!d || !d->clip) return;
    float before = t;
    t += step * d->speed;
    bool finished;
    float st = wrap_time(t, d->clip->length, d->loop ? WrapMode::loop : WrapMode::clamp_forever, finished);
    if (!d->loop) t = st;
    fire_events(self, *d->clip, wrap_time(before, d->clip->length, WrapMode::clamp_forever, finished), st);
    auto it = bindings_.find(name);
    if (it == bindings_.end()) it = bindings_.emplace(name, sampler_.bind(self, *d->clip)).first;
    sampler_.add(it->second, *d->clip, st, w);
    // Sprites cannot blend, so the heavier side shows; at exactly 0.5 both write and the state
    // being entered, run second, wins.
    if (w >= 0.5f) sampler_.apply_sprites(self, *d->clip, st);
  };
  sampler_.begin();
  if (!next_.empty()) {
    // Counts dt without speed, so a slowed animator still fades in the given time. With a length
    // of 0.4 and 0.1 passed, k is 0.25 and the old state weighs 0.75.
    fade_ += dt;
    float k = fade_len_ > 0 ? clamp01(fade_ / fade_len_) : 1;
    run(current_, time_, 1 - k);
    if (self.destroyed()) return;
    run(next_, next_time_, k);
    if (k >= 1) {
      current_ = next_;
      // Handing the time over lets the new clip continue where the fade brought it.
      time_ = next_time_;
      next_.clear();
      if (world().events().enabled()) world().emit("animator", &self, {{"state", current_}});
    }
  } else {
    run(current_, time_, 1);
  }
  if (self.destroyed()) return;
  sampler_.apply();
}

void Animator::copy_setup(const Animator& from) {
  // The sampler and its bindings are left out, since they point at the objects below from.
  states_ = from.states_;
  transitions_ = from.transitions_;
  params_ = from.params_;
  is_trigger_ = from.is_trigger_;
  default_state_ = from.default_state_;
  speed = from.speed;
}

std::string Animator::setup_text() const {
  std::string out = "default " + default_state_ + "; states";
  for (const AnimatorStateDesc& s : states_)
    out += " " + s.name + "(" + (s.clip ? s.clip->name : "-") + " " + json_number(s.speed) + (s.loop ? " loop" : "") +
           ")";
  out += "; parameters";
  for (const auto& [name, value] : params_)
    out += " " + name + "=" + json_number(value) + (is_trigger_.count(name) && is_trigger_.at(name) ? " trigger" : "");
  out += "; transitions";
  for (const AnimatorTransition& t : transitions_) {
    out += " " + (t.from.empty() ? std::string("any") : t.from) + "->" + t.to;
    // Operators are written as their enum numbers, so if_true reads 0 and greater reads 2;
    // reordering Op changes this text.
    for (const AnimatorCondition& c : t.conditions)
      out += " [" + c.parameter + " " + std::to_string(static_cast<int>(c.op)) + " " + json_number(c.threshold) + "]";
    if (t.has_exit_time) out += " exit " + json_number(t.exit_time);
    out += " over " + json_number(t.duration);
  }
  return out;
}

// Parameter values survive reactivation, and no state is current until play, cross_fade or the
// next advance picks one.
void Animator::on_activate() {
  world().animators().add(this, slot_);
  // Re-entering the scene starts again from the default state.
  entered_ = false;
  current_.clear();
  next_.clear();
}
void Animator::on_deactivate() { world().animators().remove(slot_); }

}  // namespace scene
