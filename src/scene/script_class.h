// script_class.h: how a script class tells the engine its name, the fields a
// template may set, the messages that may be sent to it by name, and the reset
// of its shared statics (run when a world is created, so every world starts
// like a fresh run of the app).
//
//   class sli_slow_tools : public scene::Script {
//    public:
//     static constexpr const char* kName = "sli_slow_tools";
//     static void describe(scene::ScriptClass<sli_slow_tools>& c) {
//       c.field("label", &sli_slow_tools::label);
//       c.message("sli_calc_text", &sli_slow_tools::sli_calc_text);
//       c.statics([] { counter = 0; });
//     }
//     ...
//   };
//   registry.add<sli_slow_tools>();
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "scene/log.h"
#include "scene/math.h"
#include "scene/object.h"
#include "scene/ref.h"
#include "scene/resources_types.h"
#include "scene/script.h"
#include "scene/value.h"

namespace scene {

// Where a field's value comes from (the template file). Each read either
// returns the value or throws an AssetError that names file, object and field.
class FieldSource {
 public:
  virtual ~FieldSource() = default;
  virtual bool read_bool() = 0;
  virtual int read_int() = 0;
  virtual float read_float() = 0;
  virtual std::string read_string() = 0;
  virtual Vec3 read_vec3() = 0;
  virtual Color read_color() = 0;
  virtual GameObject* read_object() = 0;  // null allowed ("null" in the file)
  virtual SpritePtr read_sprite() = 0;
  virtual AudioClipPtr read_audio_clip() = 0;
  virtual TemplatePtr read_template() = 0;
  virtual std::size_t array_size() = 0;
  virtual std::unique_ptr<FieldSource> element(std::size_t i) = 0;
  [[noreturn]] virtual void fail(const std::string& problem) = 0;
};

template <class T, class Enable = void>
struct FieldTraits;  // read(FieldSource&, T&)

template <> struct FieldTraits<bool> { static void read(FieldSource& s, bool& v) { v = s.read_bool(); } };
template <> struct FieldTraits<int> { static void read(FieldSource& s, int& v) { v = s.read_int(); } };
template <> struct FieldTraits<float> { static void read(FieldSource& s, float& v) { v = s.read_float(); } };
template <> struct FieldTraits<std::string> { static void read(FieldSource& s, std::string& v) { v = s.read_string(); } };
template <> struct FieldTraits<Vec3> { static void read(FieldSource& s, Vec3& v) { v = s.read_vec3(); } };
template <> struct FieldTraits<Color> { static void read(FieldSource& s, Color& v) { v = s.read_color(); } };
template <> struct FieldTraits<Ref> { static void read(FieldSource& s, Ref& v) { v = s.read_object(); } };
template <> struct FieldTraits<SpritePtr> { static void read(FieldSource& s, SpritePtr& v) { v = s.read_sprite(); } };
template <> struct FieldTraits<AudioClipPtr> { static void read(FieldSource& s, AudioClipPtr& v) { v = s.read_audio_clip(); } };
template <> struct FieldTraits<TemplatePtr> { static void read(FieldSource& s, TemplatePtr& v) { v = s.read_template(); } };
template <class T>
struct FieldTraits<CRef<T>> {
  static void read(FieldSource& s, CRef<T>& v) {
    GameObject* o = s.read_object();
    if (!o) { v = nullptr; return; }
    T* c = o->get<T>();
    if (!c) s.fail("object \"" + o->name() + "\" has no component of the kind this field needs");
    v = c;
  }
};
template <class T>
struct FieldTraits<std::vector<T>> {
  static void read(FieldSource& s, std::vector<T>& v) {
    std::size_t n = s.array_size();
    v.clear();
    v.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      auto e = s.element(i);
      FieldTraits<T>::read(*e, v[i]);
    }
  }
};

// Turns a message argument into a parameter; false when it cannot.
bool convert_arg(const Value& v, int& out);
bool convert_arg(const Value& v, float& out);
bool convert_arg(const Value& v, bool& out);
bool convert_arg(const Value& v, std::string& out);

class ScriptClassBase {
 public:
  virtual ~ScriptClassBase() = default;
  const std::string& name() const { return name_; }
  // The component type id of the class (what GameObject::get<T>() looks for).
  TypeId component_type() const { return type_; }
  std::unique_ptr<Script> create() const;
  // Sets a template field; false when the class has no such field.
  bool set_field(Script& s, const std::string& field, FieldSource& src) const;
  bool has_field(const std::string& field) const { return fields_.count(field) != 0; }
  bool has_message(const std::string& method) const { return messages_.count(method) != 0; }
  // Calls a message; false when the class has no such message.
  bool call(Script& s, const std::string& method, const Value& arg) const;
  void reset_statics() const {
    if (reset_) reset_();
  }
  std::vector<std::string> field_names() const;

 protected:
  using FieldSetter = std::function<void(Script&, FieldSource&)>;
  using MessageCall = std::function<void(Script&, const Value&)>;
  std::string name_;
  TypeId type_ = 0;
  std::function<std::unique_ptr<Script>()> factory_;
  std::map<std::string, FieldSetter> fields_;
  std::unordered_map<std::string, MessageCall> messages_;
  std::function<void()> reset_;
};

template <class T>
class ScriptClass : public ScriptClassBase {
 public:
  ScriptClass() {
    name_ = T::kName;
    type_ = scene::type_id<T>();
    factory_ = [] { return std::unique_ptr<Script>(new T()); };
  }

  template <class F>
  ScriptClass& field(const std::string& name, F T::*member) {
    fields_[name] = [member](Script& s, FieldSource& src) { FieldTraits<F>::read(src, static_cast<T&>(s).*member); };
    return *this;
  }

  // A field of a member struct (settings that several script classes share
  // through one helper): `c.field("distance", &T::item, &Item::distance)`.
  template <class M, class F>
  ScriptClass& field(const std::string& name, M T::*outer, F M::*inner) {
    fields_[name] = [outer, inner](Script& s, FieldSource& src) {
      FieldTraits<F>::read(src, (static_cast<T&>(s).*outer).*inner);
    };
    return *this;
  }

  // Methods callable by name: no parameter or one (int, float, bool, string);
  // a method returning a Routine is started as a routine of the script.
  template <class R>
  ScriptClass& message(const std::string& name, R (T::*fn)()) {
    messages_[name] = [fn](Script& s, const Value&) {
      if constexpr (std::is_void_v<R>) {
        (static_cast<T&>(s).*fn)();
      } else {
        static_assert(std::is_same_v<R, Routine>, "a message returns nothing or a Routine");
        s.start_routine((static_cast<T&>(s).*fn)());
      }
    };
    return *this;
  }
  template <class R, class P>
  ScriptClass& message(const std::string& name, R (T::*fn)(P)) {
    using Arg = std::remove_cv_t<std::remove_reference_t<P>>;
    messages_[name] = [fn, name](Script& s, const Value& v) {
      Arg a{};
      if (!std::holds_alternative<std::monostate>(v) && !convert_arg(v, a)) {
        log().error("message.bad_argument", "message \"" + name + "\" of " + T::kName +
                                                " cannot take the argument \"" + value_to_string(v) + "\"");
        return;
      }
      if constexpr (std::is_void_v<R>) {
        (static_cast<T&>(s).*fn)(a);
      } else {
        static_assert(std::is_same_v<R, Routine>, "a message returns nothing or a Routine");
        s.start_routine((static_cast<T&>(s).*fn)(a));
      }
    };
    return *this;
  }

  ScriptClass& statics(std::function<void()> reset) {
    reset_ = std::move(reset);
    return *this;
  }
};

class ScriptRegistry {
 public:
  template <class T>
  void add() {
    auto c = std::make_unique<ScriptClass<T>>();
    T::describe(*c);
    insert(std::move(c));
  }
  const ScriptClassBase* find(const std::string& name) const;
  void reset_all_statics() const;
  std::vector<std::string> names() const;

 private:
  void insert(std::unique_ptr<ScriptClassBase> c);
  std::map<std::string, std::unique_ptr<ScriptClassBase>> classes_;
};

}  // namespace scene
