// component_class.cpp: what the component descriptions share: settings of
// each value type read and checked, references pointed into a copy, and live
// values shown as text.
#include "scene/component_class.h"

#include "scene/animation.h"
#include "scene/events.h"

namespace scene {

// Runs a component kind's list of setting entries in three ways: reading them from a file, copying
// them between live components and showing them as text. entry() keeps them in description order;
// read and copy walk that list twice, plain entries first and late ones second, so a late entry
// finds the others' values already set. The read_setting overloads fetch a value through the
// SettingReader and apply its Limit, ending in fail() when it does not hold. The remap overloads
// redirect object references for a copy, and the show_value overloads produce the text.
void ComponentClassBase::entry(std::vector<std::string> keys, std::unique_ptr<SettingEntry> e) {
  for (auto& k : keys) keys_.push_back(std::move(k));
  entries_.push_back(std::move(e));
}

// A null `to` is handed on to each entry, so a check-only pass makes the same reads and limit
// tests as a build.
void ComponentClassBase::read(SettingReader& r, Component* to) const {
  for (bool late : {false, true})
    for (const auto& e : entries_)
      if (e->late() == late) e->read(r, to);
}

Component& ComponentClassBase::copy(const Component& from, GameObject& to, const CopyMap& map) const {
  // The false skips the on_build step, while on_add still runs, before any setting is copied.
  Component& made = make(to, false);
  for (bool late : {false, true})
    for (const auto& e : entries_)
      if (e->late() == late) e->copy(from, made, map);
  return made;
}

std::vector<std::pair<std::string, std::string>> ComponentClassBase::show(const Component& c) const {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& e : entries_) out.emplace_back(e->label(), e->show(c));
  return out;
}

Ref remap(const Ref& r, const CopyMap& map) {
  auto it = map.find(r.get());
  return it == map.end() ? r : Ref(it->second);
}

// Works on its own copy of the list, so the source component's calls keep their targets; only the
// target changes, not the method or argument.
std::vector<UiCall> remap(std::vector<UiCall> calls, const CopyMap& map) {
  for (UiCall& c : calls) c.target = remap(c.target, map);
  return calls;
}

namespace {

void refuse(SettingReader& r, const char* key, const std::string& problem) {
  r.fail("\"" + std::string(key) + "\" " + problem);
}

// The caller works out both flags, so one test serves a number and a pair. The pair (3, 0) passes
// not_negative but is refused by above_zero.
void check_sign(SettingReader& r, const char* key, Limit limit, bool negative, bool not_positive) {
  if (limit.kind == Limit::not_negative && negative) refuse(r, key, "is negative");
  if (limit.kind == Limit::above_zero && not_positive) refuse(r, key, "must be above 0");
}

}  // namespace

void read_setting(SettingReader& r, const char* key, Limit, bool& v) { v = r.read_bool(key); }

void read_setting(SettingReader& r, const char* key, Limit limit, int& v) {
  v = r.read_int(key);
  // With a limit of 1, a value of 0 is refused as "must be at least 1"; the cast keeps decimals
  // out of the message.
  if (limit.kind == Limit::at_least && v < limit.lo)
    refuse(r, key, "must be at least " + std::to_string(static_cast<int>(limit.lo)));
}

void read_setting(SettingReader& r, const char* key, Limit limit, float& v) {
  if (limit.kind == Limit::within) {
    v = r.read_float_in(key, limit.lo, limit.hi);
    return;
  }
  v = r.read_float(key);
  check_sign(r, key, limit, v < 0, v <= 0);
}

void read_setting(SettingReader& r, const char* key, Limit limit, Vec2& v) {
  v = r.read_vec2(key);
  check_sign(r, key, limit, v.x < 0 || v.y < 0, v.x <= 0 || v.y <= 0);
}

void read_setting(SettingReader& r, const char* key, Limit, Color& v) { v = r.read_color(key); }
void read_setting(SettingReader& r, const char* key, Limit, std::string& v) { v = r.read_string(key); }
void read_setting(SettingReader& r, const char* key, Limit, SpritePtr& v) { v = r.read_sprite(key); }
void read_setting(SettingReader& r, const char* key, Limit, AudioClipPtr& v) { v = r.read_audio_clip(key); }
void read_setting(SettingReader& r, const char* key, Limit, Ref& v) { v = r.read_object(key); }
void read_setting(SettingReader& r, const char* key, Limit, std::vector<UiCall>& v) { v = r.read_calls(key); }

std::string show_value(bool v) { return v ? "true" : "false"; }
std::string show_value(int v) { return std::to_string(v); }

std::string show_value(float v) { return json_number(v); }

std::string show_value(Vec2 v) { return "[" + show_value(v.x) + ", " + show_value(v.y) + "]"; }

std::string show_value(Color v) {
  return "[" + show_value(v.r) + ", " + show_value(v.g) + ", " + show_value(v.b) + ", " + show_value(v.a) + "]";
}

std::string show_value(const std::string& v) { return "\"" + v + "\""; }
std::string show_value(const SpritePtr& v) { return v ? v->name : "null"; }
std::string show_value(const AudioClipPtr& v) { return v ? v->name : "null"; }
std::string show_value(const AnimationClipPtr& v) { return v ? v->name : "null"; }

// Climbs from the target, putting each name in front, until it meets the root of self's tree. For
// Icon under Panel under the root, `inside` grows from "/Icon" to "/Panel/Icon" and the result is
// "./Panel/Icon"; the root itself gives ".". Running out of parents first means the target is in
// another tree.
std::string show_value(const Ref& v, const Component& self) {
  const GameObject* target = v.get();
  if (!target) return "null";
  const GameObject* root = &self.object();
  while (root->parent()) root = root->parent();
  std::string inside;
  for (const GameObject* o = target; o; o = o->parent()) {
    if (o == root) return "." + inside;
    inside = "/" + o->name() + inside;
  }
  return target->path();
}

std::string show_value(const std::vector<UiCall>& v, const Component& self) {
  std::string out;
  for (const UiCall& c : v)
    out += show_value(c.target, self) + " " + c.method + "(" + (c.pass_value ? "value" : value_to_string(c.arg)) + ") ";
  return out;
}

}  // namespace scene
