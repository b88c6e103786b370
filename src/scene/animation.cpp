// animation.cpp: clip sampling, blending and the animation player.
#include "scene/animation.h"

#include <algorithm>
#include <cmath>

#include "scene/log.h"
#include "scene/object.h"
#include "scene/sprite_renderer.h"
#include "scene/ui.h"
#include "scene/world.h"

namespace scene {

namespace {
// Turns keyframed clips into values on scene objects and runs the named clips of one player.
// AnimationPlayer keeps a state per clip; play and cross_fade only set flags, weights and fade
// rates, and advance does the work: it moves weights and times, wraps the times, fires passed
// events and hands the enabled states to ClipSampler. The sampler needs bind once per clip, then
// begin, the add calls and apply for a frame, because add only sums weighted samples and apply
// writes the averages. Sprite swaps skip that sum and are written at once.
const char* kPropNames[] = {"pos_x",   "pos_y",   "pos_z",   "euler_x",        "euler_y", "euler_z",
                            "scale_x", "scale_y", "scale_z", "active",         "sprite_enabled",
                            "color_r", "color_g", "color_b", "color_a",        "fill",
                            "anchored_x", "anchored_y", "anchor_x"};
// This catches a missing or extra name, not a wrong order: the names must stand in the order of
// AnimProperty, since both conversions use the enum value as the index.
static_assert(sizeof(kPropNames) / sizeof(kPropNames[0]) == static_cast<int>(AnimProperty::count));
}  // namespace

const char* to_string(AnimProperty p) { return kPropNames[static_cast<int>(p)]; }

bool parse_anim_property(const std::string& s, AnimProperty& out) {
  for (int i = 0; i < static_cast<int>(AnimProperty::count); ++i)
    if (s == kPropNames[i]) {
      out = static_cast<AnimProperty>(i);
      return true;
    }
  return false;
}

float Track::sample(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Here t lies strictly between the first and last key, so the first key later than t exists and
  // has a key before it. Two keys at the same time make a jump: with (0, 0), (1, 5), (1, 9), (2,
  // 9) a sample at 1 starts from the second of the pair and gives 9.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  if (interp == Interp::step) return a.value;
  float span = b.time - a.time;
  float u = span > 0 ? (t - a.time) / span : 1;
  // Smoothstep eases both ends: between values 0 and 10, u = 0.25 becomes 0.0625 * 2.5 = 0.156, so
  // the sample is about 1.56 instead of 2.5.
  if (interp == Interp::smooth) u = u * u * (3 - 2 * u);
  return a.value + (b.value - a.value) * u;
}

float AnimState::length() const { return clip ? clip->length : 0; }
float AnimState::normalized_time() const {
  float l = length();
  return l > 0 ? time / l : 0;
}
void AnimState::set_normalized_time(float n) { time = n * length(); }

float wrap_time(float t, float length, WrapMode wrap, bool& finished) {
  finished = false;
  if (length <= 0) {
    finished = wrap == WrapMode::once;
    return 0;
  }
  switch (wrap) {
    case WrapMode::once:
      if (t >= length) { finished = true; return length; }
      if (t <= 0) { finished = true; return 0; }
      return t;
    case WrapMode::clamp_forever: return clamp(t, 0, length);
    case WrapMode::loop: {
      // fmod keeps the sign of t: with length 2, t = -0.5 gives -0.5 and then 1.5. A time of
      // exactly 2 lands on 0, not on the end.
      float r = std::fmod(t, length);
      return r < 0 ? r + length : r;
    }
    case WrapMode::ping_pong: {
      // The period is there and back: with length 2, t = 3 is 1 second into the way back and lands
      // on 4 - 3 = 1.
      float r = std::fmod(std::fabs(t), 2 * length);
      return r > length ? 2 * length - r : r;
    }
  }
  return t;
}

void fire_events(GameObject& owner, const AnimationClip& clip, float from, float to) {
  if (clip.events.empty() || from == to) return;
  World& w = owner.world();
  for (const AnimEvent& e : clip.events) {
    // The start is exclusive and the end inclusive, so steps that meet at a time fire its event
    // once. The exception is a start right at the clip's edge: nothing came before it, so an event
    // at 0 (or at the length when going backwards) fires with the first step that leaves it.
    bool passed = from < to ? (e.time > from && e.time <= to) || (from == 0 && e.time == 0)
                            : (e.time < from && e.time >= to) || (from == clip.length && e.time == clip.length);
    if (passed) w.send_message(&owner, e.method, e.arg, true);
    if (owner.destroyed()) return;
  }
}

// ------------------------------------------------------------ sampler

int ClipSampler::bind(GameObject& root, const AnimationClip& clip) {
  ClipBinding cb{&clip, {}};
  for (const Track& t : clip.tracks) {
    GameObject* target = t.path.empty() ? &root : root.find(t.path);
    if (!target) {
      log().warning("animation.bad_path", "clip \"" + clip.name + "\" on \"" + root.path() + "\": no object \"" + t.path + "\"");
      // The -1 keeps track_to_binding in step with clip.tracks, which add walks by the same index.
      cb.track_to_binding.push_back(-1);
      continue;
    }
    int found = -1;
    // Clips that animate the same property of the same object share one binding; that is what lets
    // apply average them instead of the last one winning.
    for (std::size_t i = 0; i < bindings_.size(); ++i)
      if (bindings_[i].target == target && bindings_[i].property == t.property) found = static_cast<int>(i);
    if (found < 0) {
      found = static_cast<int>(bindings_.size());
      bindings_.push_back({target, t.property});
    }
    cb.track_to_binding.push_back(found);
  }
  clip_bindings_.push_back(std::move(cb));
  return static_cast<int>(clip_bindings_.size()) - 1;
}

void ClipSampler::begin() {
  for (Binding& b : bindings_) {
    b.sum = 0;
    b.weight = 0;
  }
}

// clip must be the one bound under cb, since its track numbers index that binding. A negative cb,
// such as that of a state not bound yet, is ignored.
void ClipSampler::add(int cb, const AnimationClip& clip, float t, float weight) {
  if (cb < 0 || weight <= 0) return;
  const ClipBinding& c = clip_bindings_[static_cast<std::size_t>(cb)];
  for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
    int bi = c.track_to_binding[i];
    if (bi < 0) continue;
    Binding& b = bindings_[static_cast<std::size_t>(bi)];
    b.sum += clip.tracks[i].sample(t) * weight;
    b.weight += weight;
  }
}

namespace {
void set_value(GameObject& o, AnimProperty p, float v) {
  // A colour track tints whichever of the three components the object has, so f may run several
  // times or not at all.
  auto with_color = [&](auto f) {
    if (auto* s = o.get<SpriteRenderer>()) f(s->color);
    if (auto* g = o.get<UiImage>()) f(g->color);
    if (auto* g = o.get<Text>()) f(g->color);
  };
  switch (p) {
    case AnimProperty::pos_x: { Vec3 q = o.local_position(); q.x = v; o.set_local_position(q); break; }
    case AnimProperty::pos_y: { Vec3 q = o.local_position(); q.y = v; o.set_local_position(q); break; }
    case AnimProperty::pos_z: { Vec3 q = o.local_position(); q.z = v; o.set_local_position(q); break; }
    case AnimProperty::scale_x: { Vec3 q = o.local_scale(); q.x = v; o.set_local_scale(q); break; }
    case AnimProperty::scale_y: { Vec3 q = o.local_scale(); q.y = v; o.set_local_scale(q); break; }
    case AnimProperty::scale_z: { Vec3 q = o.local_scale(); q.z = v; o.set_local_scale(q); break; }
    case AnimProperty::euler_x: case AnimProperty::euler_y: case AnimProperty::euler_z: {
      Vec3 e = o.local_euler();
      if (p == AnimProperty::euler_x) e.x = v;
      if (p == AnimProperty::euler_y) e.y = v;
      if (p == AnimProperty::euler_z) e.z = v;
      o.set_local_euler(e);
      break;
    }
    case AnimProperty::active: if (o.active_self() != (v >= 0.5f)) o.set_active(v >= 0.5f); break;
    case AnimProperty::sprite_enabled:
      if (auto* s = o.get<SpriteRenderer>()) s->set_enabled(v >= 0.5f);
      if (auto* g = o.get<UiImage>()) g->set_enabled(v >= 0.5f);
      break;
    case AnimProperty::color_r: with_color([&](Color& c) { c.r = v; }); break;
    case AnimProperty::color_g: with_color([&](Color& c) { c.g = v; }); break;
    case AnimProperty::color_b: with_color([&](Color& c) { c.b = v; }); break;
    case AnimProperty::color_a: with_color([&](Color& c) { c.a = v; }); break;
    case AnimProperty::fill: if (auto* g = o.get<UiImage>()) g->fill_amount = clamp01(v); break;
    case AnimProperty::anchored_x: { Vec3 a = o.anchored_position(); a.x = v; o.set_anchored_position(a); break; }
    case AnimProperty::anchored_y: { Vec3 a = o.anchored_position(); a.y = v; o.set_anchored_position(a); break; }
    case AnimProperty::anchor_x: {  // a page slid by whole screen widths, whatever the screen's shape
      RectLayout& r = o.make_rect();
      // Moves both anchors by the same amount: a page from 0 to 1 set to -1 then spans -1 to 0.
      const float span = r.anchor_max.x - r.anchor_min.x;
      r.anchor_min.x = v;
      r.anchor_max.x = v + span;
      break;
    }
    case AnimProperty::count: break;
  }
}
}  // namespace

void ClipSampler::apply() {
  // Weights are normalized over the clips that animate a property: a clip
  // fading in while nothing else animates that property follows its own curve
  // at once (a weight below 1 does not blend with the pose it started from), so
  // a once clip cross-faded in ends on its end pose however short it is.
  for (Binding& b : bindings_) {
    if (b.weight <= 0) continue;
    GameObject* o = b.target.get();
    if (!o) continue;
    // Weights need not add up to 1: value 10 at weight 0.5 and 40 at weight 1 give (5 + 40) / 1.5
    // = 30.
    set_value(*o, b.property, b.sum / b.weight);
  }
}

void ClipSampler::apply_sprites(GameObject& root, const AnimationClip& clip, float t) {
  for (const SpriteTrack& st : clip.sprite_tracks) {
    if (st.keys.empty()) continue;
    GameObject* o = st.path.empty() ? &root : root.find(st.path);
    if (!o) continue;
    // Before the first key the first sprite shows. After that the last key at or before t wins,
    // which needs keys in time order: with A at 0.2 and B at 0.5, times 0.1 and 0.3 give A and 0.5
    // gives B.
    SpritePtr chosen = st.keys.front().second;
    for (const auto& [kt, sp] : st.keys)
      if (kt <= t) chosen = sp;
    if (auto* s = o->get<SpriteRenderer>()) s->sprite = chosen;
    if (auto* g = o->get<UiImage>()) g->sprite = chosen;
  }
}

// ------------------------------------------------------------ player

void AnimationPlayer::add_clip(AnimationClipPtr clip, const std::string& name) {
  if (!clip) return;
  AnimState s;
  s.name = name.empty() ? clip->name : name;
  s.clip = std::move(clip);
  s.wrap = s.clip->wrap;
  if (AnimState* existing = find(s.name)) {
    *existing = s;
    return;
  }
  // Both vectors grow together, because advance uses one index for a state and its binding.
  // Growing states_ may move its elements, so pointers from state() must not be kept across this
  // call.
  states_.push_back(std::move(s));
  binding_of_state_.push_back(-2);  // bound lazily (descendants may not exist yet)
}

const AnimState* AnimationPlayer::find(const std::string& name) const {
  for (const auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}
AnimState* AnimationPlayer::find(const std::string& name) {
  for (auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

AnimState* AnimationPlayer::state(const std::string& name) { return find(name); }

AnimState& AnimationPlayer::operator[](const std::string& name) {
  if (AnimState* s = find(name)) return *s;
  log().error("animation.no_clip", "\"" + object().path() + "\" has no clip \"" + name + "\"");
  dummy_ = AnimState{};
  return dummy_;
}

void AnimationPlayer::report_play(const AnimState& s, const char* how) {
  World& w = world();
  if (!w.events().enabled()) return;
  w.emit("clip", &object(), {{"clip", s.name}, {"how", how}, {"speed", json_number(s.speed), true},
                             {"from", json_number(s.normalized_time()), true}});
}

bool AnimationPlayer::play(const std::string& name) {
  AnimState* target = find(name);
  if (!target) {
    log().error("animation.no_clip", "\"" + object().path() + "\" has no clip \"" + name + "\"");
    return false;
  }
  for (auto& s : states_)
    if (&s != target) {
      s.enabled = false;
      s.weight = 0;
      s.time = 0;
    }
  target->enabled = true;
  target->weight = target->target_weight = 1;
  target->fade_rate = 0;
  target->stop_when_faded = false;
  report_play(*target, "play");
  return true;
}

bool AnimationPlayer::cross_fade(const std::string& name, float fade) {
  AnimState* target = find(name);
  if (!target) {
    log().error("animation.no_clip", "\"" + object().path() + "\" has no clip \"" + name + "\"");
    return false;
  }
  if (fade <= 0) return play(name);
  for (auto& s : states_) {
    if (&s == target || !s.enabled) continue;
    s.target_weight = 0;
    // Weights change at 1 / fade per second, the full way from 0 to 1 in fade seconds: with fade =
    // 0.5 the rate is 2, and a clip already at 0.4 needs only 0.3 s to reach 1.
    s.fade_rate = 1.0f / fade;
    s.stop_when_faded = true;
  }
  // A finished clip keeps its old weight, so one that is not running has to be brought in from 0;
  // one still fading out turns round from where it is.
  if (!target->enabled) target->weight = 0;
  target->enabled = true;
  target->target_weight = 1;
  target->fade_rate = 1.0f / fade;
  target->stop_when_faded = false;
  report_play(*target, "cross_fade");
  return true;
}

void AnimationPlayer::rewind(const std::string& name) {
  if (AnimState* s = find(name)) s->time = 0;
}
void AnimationPlayer::rewind() {
  for (auto& s : states_) s.time = 0;
}
void AnimationPlayer::stop(const std::string& name) {
  if (AnimState* s = find(name)) {
    s->enabled = false;
    s->weight = 0;
    s->time = 0;
  }
}
void AnimationPlayer::stop() {
  for (auto& s : states_) {
    s.enabled = false;
    s.weight = 0;
    s.time = 0;
  }
}

bool AnimationPlayer::is_playing(const std::string& name) const {
  const AnimState* s = find(name);
  return s && s->enabled;
}
bool AnimationPlayer::is_playing() const {
  for (const auto& s : states_)
    if (s.enabled) return true;
  return false;
}

std::vector<std::string> AnimationPlayer::playing_clips() const {
  std::vector<std::string> out;
  for (const auto& s : states_)
    if (s.enabled) out.push_back(s.name);
  return out;
}

void AnimationPlayer::advance(float dt) {
  bool any = false;
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (!states_[i].enabled) continue;
    any = true;
    AnimState& s = states_[i];
    if (binding_of_state_[i] == -2) binding_of_state_[i] = sampler_.bind(object(), *s.clip);
    // Weights.
    if (s.fade_rate > 0) {
      s.weight = move_towards(s.weight, s.target_weight, s.fade_rate * dt);
      if (s.weight == s.target_weight) s.fade_rate = 0;
    }
  }
  if (!any) return;
  sampler_.begin();
  GameObject& self = object();
  for (std::size_t i = 0; i < states_.size(); ++i) {
    AnimState& s = states_[i];
    if (!s.enabled) continue;
    float before = s.time;
    float raw = s.time + dt * s.speed;
    bool finished = false;
    float t = wrap_time(raw, s.length(), s.wrap, finished);
    // Loop and ping_pong keep the unwrapped time, or the next step could not tell that a loop was
    // passed or that a ping_pong is on its way back. The other two stay pinned inside the clip.
    s.time = s.wrap == WrapMode::once || s.wrap == WrapMode::clamp_forever ? t : raw;
    // With length 1, a step from 0.9 to 1.1 changes the floor from 0 to 1: events in (0.9, 1] fire
    // first, then those from 0 up to 0.1, an event at 0 included.
    if (s.wrap == WrapMode::loop && s.length() > 0 && std::floor(raw / s.length()) != std::floor(before / s.length())) {
      // Wrapped: fire what lies up to the end, then from the start.
      float end = s.speed >= 0 ? s.length() : 0;
      fire_events(self, *s.clip, wrap_time(before, s.length(), s.wrap, finished), end);
      fire_events(self, *s.clip, s.speed >= 0 ? 0 : s.length(), t);
      finished = false;
    } else {
      // A looping (or ping-pong) state keeps its unwrapped time: wrap it the same way.
      WrapMode from_wrap = s.wrap == WrapMode::once ? WrapMode::clamp_forever : s.wrap;
      fire_events(self, *s.clip, wrap_time(before, s.length(), from_wrap, finished), t);
      // The call for the start time wrote to finished, so it is worked out again from the end
      // time.
      bool f2;
      wrap_time(raw, s.length(), s.wrap, f2);
      finished = f2;
    }
    // An event handler may have destroyed or deactivated the object. Leaving here skips apply, and
    // the partial sums are cleared by the next begin.
    if (self.destroyed() || !self.active_in_hierarchy()) return;
    sampler_.add(binding_of_state_[i], *s.clip, t, s.weight);
    sampler_.apply_sprites(self, *s.clip, t);
    if (finished) {
      // A clip that plays once stops at its end (its last pose stays) and is rewound.
      s.enabled = false;
      s.time = 0;
    }
    if (s.stop_when_faded && s.weight <= 0) {
      s.enabled = false;
      s.time = 0;
      s.stop_when_faded = false;
    }
  }
  sampler_.apply();
}

void AnimationPlayer::on_activate() {
  world().animation_players().add(this, slot_);
  // The default clip starts on the first activation only; later ones leave the states as
  // on_deactivate found them, so clips that were playing go on.
  if (!started_) {
    started_ = true;
    if (play_automatically && !default_clip.empty()) play(default_clip);
  }
}

void AnimationPlayer::on_deactivate() { world().animation_players().remove(slot_); }

}  // namespace scene
