// component_class.h: how an engine component kind tells the asset loader and
// the copy of live objects what it holds. One description per kind (in
// component_classes.cpp) names the kind in files and lists its settings; the
// loader's key check, its reading of each value and the copy of a live
// component all come from it:
//
//   void describe(ComponentClass<AudioSource>& c) {
//     c.field("clip", &AudioSource::clip);
//     c.field("volume", &AudioSource::volume, Limit::in(0, 1));
//     c.field("pitch", &AudioSource::pitch, &AudioSource::set_pitch);
//   }
//
// `custom` entries cover settings that are read or copied together (a
// slider's range and value, an animator's graph); `copied` ones are set only
// in code and kept by a copy. Every entry can show its live value as text,
// which is how a copy is checked for completeness.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "scene/component.h"
#include "scene/math.h"
#include "scene/object.h"
#include "scene/ref.h"
#include "scene/resources_types.h"
#include "scene/ui.h"

namespace scene {

class Animator;

// Where a component's settings come from (a file being read). Each read takes
// the setting's key and returns its value or throws an AssetError naming the
// file, the object, the component and the key. While a file is only checked
// there is no world: resources and objects come back null.
class SettingReader {
 public:
  virtual ~SettingReader() = default;
  virtual bool has(const char* key) = 0;
  virtual bool read_bool(const char* key) = 0;
  virtual int read_int(const char* key) = 0;
  virtual float read_float(const char* key) = 0;
  virtual float read_float_in(const char* key, float lo, float hi) = 0;
  virtual Vec2 read_vec2(const char* key) = 0;
  virtual Color read_color(const char* key) = 0;
  virtual std::string read_string(const char* key) = 0;
  virtual std::string read_name_or_null(const char* key) = 0;  // a string, "" for null
  // The index of the value among `names`.
  virtual std::size_t read_choice(const char* key, const std::vector<std::string>& names) = 0;
  virtual SpritePtr read_sprite(const char* key) = 0;
  virtual AudioClipPtr read_audio_clip(const char* key) = 0;
  virtual GameObject* read_object(const char* key) = 0;  // an object path, or null for none
  virtual std::vector<UiCall> read_calls(const char* key) = 0;
  // Clips played by this object (their track paths start at it).
  virtual std::vector<AnimationClipPtr> read_clips(const char* key) = 0;
  // An animator's "clips", "states", "parameters", "transitions" and
  // "default_state", set on `to` when there is one.
  virtual void read_animator_graph(Animator* to) = 0;
  virtual std::vector<EventTrigger::Entry> read_trigger_entries(const char* key) = 0;
  virtual std::string dump(const char* key) = 0;  // the value as the file writes it
  [[noreturn]] virtual void fail(const std::string& problem) = 0;
};

// Original object -> its copy, while a live object is copied. A reference
// into the copied subtree points at the copy; others stay.
using CopyMap = std::unordered_map<const GameObject*, GameObject*>;
Ref remap(const Ref& r, const CopyMap& map);
std::vector<UiCall> remap(std::vector<UiCall> calls, const CopyMap& map);

// A live value as text. References show the path from the root of `self`'s
// tree ("./Child") when they point inside it, the full path otherwise.
std::string show_value(bool v);
std::string show_value(int v);
std::string show_value(float v);
std::string show_value(Vec2 v);
std::string show_value(Color v);
std::string show_value(const std::string& v);
std::string show_value(const SpritePtr& v);
std::string show_value(const AudioClipPtr& v);
std::string show_value(const AnimationClipPtr& v);
std::string show_value(const Ref& v, const Component& self);
std::string show_value(const std::vector<UiCall>& v, const Component& self);

// Checks on a read number (or on both parts of a pair).
struct Limit {
  enum Kind { none, not_negative, above_zero, at_least, within } kind = none;
  float lo = 0, hi = 0;
  static Limit at_least_value(float n) { return {at_least, n, 0}; }
  static Limit in(float lo, float hi) { return {within, lo, hi}; }
};

// One entry of a kind's description: the settings it reads from a file (none
// for settings only code sets), how it copies them and shows them.
class SettingEntry {
 public:
  SettingEntry(std::string label, bool late) : label_(std::move(label)), late_(late) {}
  virtual ~SettingEntry() = default;
  virtual void read(SettingReader& r, Component* to) const = 0;  // `to` null while checking
  virtual void copy(const Component& from, Component& to, const CopyMap& map) const = 0;
  virtual std::string show(const Component& c) const = 0;
  const std::string& label() const { return label_; }
  bool late() const { return late_; }

 private:
  std::string label_;
  bool late_;
};

class ComponentClassBase {
 public:
  virtual ~ComponentClassBase() = default;
  // The "type" of the kind in files; empty for kinds made only by code.
  const std::string& name() const { return name_; }
  TypeId type() const { return type_; }
  // Every key a file may give the kind ("type" and "enabled" first).
  const std::vector<std::string>& keys() const { return keys_; }
  // Reads and checks the settings; with `to` (building) they go on it.
  void read(SettingReader& r, Component* to) const;
  // Adds a component of this kind to `o`, made ready as a new one of a file
  // is (for instance given its creation order).
  Component& add(GameObject& o) const { return make(o, true); }
  // Adds to `to` a copy of `from` (of this kind) with its settings.
  Component& copy(const Component& from, GameObject& to, const CopyMap& map) const;
  // Each setting of a live component: its label and its value as text.
  std::vector<std::pair<std::string, std::string>> show(const Component& c) const;

 protected:
  virtual Component& make(GameObject& o, bool from_file) const = 0;
  void entry(std::vector<std::string> keys, std::unique_ptr<SettingEntry> e);
  std::string name_;
  TypeId type_ = 0;

 private:
  std::vector<std::string> keys_{"type", "enabled"};
  std::vector<std::unique_ptr<SettingEntry>> entries_;
};

// One setting of each value type: read from its key (with its limit),
// copied (references and calls into the copied subtree point into the copy)
// and shown.
void read_setting(SettingReader& r, const char* key, Limit limit, bool& v);
void read_setting(SettingReader& r, const char* key, Limit limit, int& v);
void read_setting(SettingReader& r, const char* key, Limit limit, float& v);
void read_setting(SettingReader& r, const char* key, Limit limit, Vec2& v);
void read_setting(SettingReader& r, const char* key, Limit limit, Color& v);
void read_setting(SettingReader& r, const char* key, Limit limit, std::string& v);
void read_setting(SettingReader& r, const char* key, Limit limit, SpritePtr& v);
void read_setting(SettingReader& r, const char* key, Limit limit, AudioClipPtr& v);
void read_setting(SettingReader& r, const char* key, Limit limit, Ref& v);
void read_setting(SettingReader& r, const char* key, Limit limit, std::vector<UiCall>& v);
template <class F>
void copy_setting(const F& from, F& to, const CopyMap&) {
  to = from;
}
inline void copy_setting(const Ref& from, Ref& to, const CopyMap& map) { to = remap(from, map); }
inline void copy_setting(const std::vector<UiCall>& from, std::vector<UiCall>& to, const CopyMap& map) {
  to = remap(from, map);
}
template <class F>
std::string show_setting(const F& v, const Component&) {
  return show_value(v);
}
inline std::string show_setting(const Ref& v, const Component& self) { return show_value(v, self); }
inline std::string show_setting(const std::vector<UiCall>& v, const Component& self) { return show_value(v, self); }

namespace setting_entries {

// A member of class C (the component or a base of it).
template <class F, class C>
class Member final : public SettingEntry {
 public:
  Member(const char* key, F C::*m, Limit limit, bool in_files)
      : SettingEntry(key, false), key_(key), m_(m), limit_(limit), in_files_(in_files) {}
  void read(SettingReader& r, Component* to) const override {
    if (!in_files_ || !r.has(key_)) return;
    F v{};
    read_setting(r, key_, limit_, v);
    if (to) static_cast<C*>(to)->*m_ = std::move(v);
  }
  void copy(const Component& from, Component& to, const CopyMap& map) const override {
    copy_setting(static_cast<const C&>(from).*m_, static_cast<C&>(to).*m_, map);
  }
  std::string show(const Component& c) const override { return show_setting(static_cast<const C&>(c).*m_, c); }

 private:
  const char* key_;
  F C::*m_;
  Limit limit_;
  bool in_files_;
};

// An enumeration member, by its names in files.
template <class E, class C>
class Named final : public SettingEntry {
 public:
  Named(const char* key, E C::*m, std::vector<std::pair<std::string, E>> names)
      : SettingEntry(key, false), key_(key), m_(m) {
    for (auto& [label, value] : names) {
      labels_.push_back(std::move(label));
      values_.push_back(value);
    }
  }
  void read(SettingReader& r, Component* to) const override {
    if (!r.has(key_)) return;
    E v = values_[r.read_choice(key_, labels_)];
    if (to) static_cast<C*>(to)->*m_ = v;
  }
  void copy(const Component& from, Component& to, const CopyMap&) const override {
    static_cast<C&>(to).*m_ = static_cast<const C&>(from).*m_;
  }
  std::string show(const Component& c) const override {
    for (std::size_t i = 0; i < values_.size(); ++i)
      if (values_[i] == static_cast<const C&>(c).*m_) return labels_[i];
    return "?";
  }

 private:
  const char* key_;
  E C::*m_;
  std::vector<std::string> labels_;
  std::vector<E> values_;
};

// A getter and a setter of class C.
template <class C, class G, class S>
class Accessor final : public SettingEntry {
 public:
  using F = std::remove_cv_t<std::remove_reference_t<G>>;
  Accessor(const char* key, G (C::*get)() const, void (C::*set)(S), Limit limit)
      : SettingEntry(key, false), key_(key), get_(get), set_(set), limit_(limit) {}
  void read(SettingReader& r, Component* to) const override {
    if (!r.has(key_)) return;
    F v{};
    read_setting(r, key_, limit_, v);
    if (to) (static_cast<C*>(to)->*set_)(v);
  }
  void copy(const Component& from, Component& to, const CopyMap&) const override {
    (static_cast<C&>(to).*set_)((static_cast<const C&>(from).*get_)());
  }
  std::string show(const Component& c) const override { return show_value((static_cast<const C&>(c).*get_)()); }

 private:
  const char* key_;
  G (C::*get_)() const;
  void (C::*set_)(S);
  Limit limit_;
};

// Functions of the description.
template <class T>
class Custom final : public SettingEntry {
 public:
  using Read = void (*)(SettingReader&, T*);
  using Copy = void (*)(const T& from, T& to, const CopyMap&);
  using Show = std::string (*)(const T&);
  Custom(const char* label, Read read, Copy copy, Show show, bool late)
      : SettingEntry(label, late), read_(read), copy_(copy), show_(show) {}
  void read(SettingReader& r, Component* to) const override {
    if (read_) read_(r, static_cast<T*>(to));
  }
  void copy(const Component& from, Component& to, const CopyMap& map) const override {
    copy_(static_cast<const T&>(from), static_cast<T&>(to), map);
  }
  std::string show(const Component& c) const override { return show_(static_cast<const T&>(c)); }

 private:
  Read read_;  // null: not in files
  Copy copy_;
  Show show_;
};

}  // namespace setting_entries

template <class T>
class ComponentClass : public ComponentClassBase {
 public:
  using Read = typename setting_entries::Custom<T>::Read;
  using Copy = typename setting_entries::Custom<T>::Copy;
  using Show = typename setting_entries::Custom<T>::Show;

  explicit ComponentClass(std::string file_name) {
    name_ = std::move(file_name);
    type_ = scene::type_id<T>();
  }

  // A setting held in a member: read from the key, copied as it is.
  template <class F, class C>
  ComponentClass& field(const char* key, F C::*m, Limit limit = {}) {
    static_assert(std::is_base_of_v<C, T>, "the member belongs to the component or a base of it");
    entry({key}, std::make_unique<setting_entries::Member<F, C>>(key, m, limit, true));
    return *this;
  }

  // A setting of named values (an enumeration): `names` in file order.
  template <class E, class C>
  ComponentClass& field(const char* key, E C::*m, std::vector<std::pair<std::string, E>> names) {
    static_assert(std::is_enum_v<E>, "named values are an enumeration");
    entry({key}, std::make_unique<setting_entries::Named<E, C>>(key, m, std::move(names)));
    return *this;
  }

  // A setting behind a getter and a setter.
  template <class G, class S>
  ComponentClass& field(const char* key, G (T::*get)() const, void (T::*set)(S), Limit limit = {}) {
    entry({key}, std::make_unique<setting_entries::Accessor<T, G, S>>(key, get, set, limit));
    return *this;
  }

  // Settings read together (`read` runs whether or not the keys are there)
  // and copied together. A `late` entry is read and copied after the others
  // (it needs their values), its keys listed in place.
  ComponentClass& custom(std::vector<std::string> keys, const char* label, Read read, Copy copy, Show show,
                         bool late = false) {
    entry(std::move(keys), std::make_unique<setting_entries::Custom<T>>(label, read, copy, show, late));
    return *this;
  }

  // A member set only by code: not in files, kept by a copy.
  template <class F, class C>
  ComponentClass& copied(const char* label, F C::*m) {
    entry({}, std::make_unique<setting_entries::Member<F, C>>(label, m, Limit{}, false));
    return *this;
  }
  ComponentClass& copied(const char* label, Copy copy, Show show) {
    entry({}, std::make_unique<setting_entries::Custom<T>>(label, nullptr, copy, show, false));
    return *this;
  }

  // Runs on every new component of the kind, from a file or a copy.
  ComponentClass& on_add(void (*f)(T&)) {
    on_add_ = f;
    return *this;
  }
  // Runs on every new component of the kind made from a file, after on_add.
  ComponentClass& on_build(void (*f)(T&)) {
    on_build_ = f;
    return *this;
  }

 protected:
  Component& make(GameObject& o, bool from_file) const override {
    T& t = o.add<T>();
    if (on_add_) on_add_(t);
    if (from_file && on_build_) on_build_(t);
    return t;
  }

 private:
  void (*on_add_)(T&) = nullptr;
  void (*on_build_)(T&) = nullptr;
};

// Every kind the loader and the copy know, in the order files list them
// (kinds made only by code last).
const std::vector<const ComponentClassBase*>& component_classes();
// The kind named `name` in files; null when there is none.
const ComponentClassBase* component_class(const std::string& name);
// The kind of a live component; null for scripts and unknown kinds.
const ComponentClassBase* component_class_of(const Component& c);

}  // namespace scene
