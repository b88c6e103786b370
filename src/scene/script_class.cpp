// script_class.cpp: script classes, their registry and message arguments.
#include "scene/script_class.h"

#include <cstdlib>
#include <locale>
#include <sstream>

namespace scene {

// Converts message arguments to parameter types and looks up script classes, their fields and
// their messages by name. The registry owns the class objects; a script made by one keeps a
// pointer back to it. Calls and field writes go through the setters and callers stored under each
// name, and an unknown name gives false or null. A failed conversion leaves the output as it was.
bool convert_arg(const Value& v, int& out) {
  if (auto* i = std::get_if<int>(&v)) { out = *i; return true; }
  if (auto* f = std::get_if<float>(&v)) { out = static_cast<int>(*f); return true; }
  if (auto* b = std::get_if<bool>(&v)) { out = *b ? 1 : 0; return true; }
  if (auto* s = std::get_if<std::string>(&v)) {
    char* end = nullptr;
    long n = std::strtol(s->c_str(), &end, 10);
    // The whole text must be a number: "12" passes, while "12a" and the empty string are refused.
    if (end && *end == 0 && !s->empty()) { out = static_cast<int>(n); return true; }
  }
  return false;
}

bool convert_arg(const Value& v, float& out) {
  if (auto* f = std::get_if<float>(&v)) { out = *f; return true; }
  if (auto* i = std::get_if<int>(&v)) { out = static_cast<float>(*i); return true; }
  if (auto* s = std::get_if<std::string>(&v)) {
    // Host callbacks carry text; numbers in it use '.' whatever the locale.
    std::istringstream in(*s);
    in.imbue(std::locale::classic());
    float f = 0;
    // The peek demands that nothing follows the number, so "1.5" converts and "1.5x" does not.
    if (in >> f && in.peek() == std::char_traits<char>::eof()) { out = f; return true; }
  }
  return false;
}

// Floats and text are refused here, unlike in the int version.
bool convert_arg(const Value& v, bool& out) {
  if (auto* b = std::get_if<bool>(&v)) { out = *b; return true; }
  if (auto* i = std::get_if<int>(&v)) { out = *i != 0; return true; }
  return false;
}

bool convert_arg(const Value& v, std::string& out) {
  out = value_to_string(v);
  return true;
}

std::unique_ptr<Script> ScriptClassBase::create() const {
  auto s = factory_();
  // Set after construction, so inside the script's own constructor class_name() still gives
  // "(script)".
  s->class_ = this;
  return s;
}

bool ScriptClassBase::set_field(Script& s, const std::string& field, FieldSource& src) const {
  auto it = fields_.find(field);
  if (it == fields_.end()) return false;
  it->second(s, src);
  return true;
}

bool ScriptClassBase::call(Script& s, const std::string& method, const Value& arg) const {
  auto it = messages_.find(method);
  if (it == messages_.end()) return false;
  // True means the message exists; a one-parameter message that refuses its argument logs an error
  // and still counts as called.
  it->second(s, arg);
  return true;
}

std::vector<std::string> ScriptClassBase::field_names() const {
  std::vector<std::string> out;
  for (const auto& [k, v] : fields_) out.push_back(k);
  return out;
}

const ScriptClassBase* ScriptRegistry::find(const std::string& name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : it->second.get();
}

void ScriptRegistry::reset_all_statics() const {
  for (const auto& [k, c] : classes_) c->reset_statics();
}

std::vector<std::string> ScriptRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [k, v] : classes_) out.push_back(k);
  return out;
}

void ScriptRegistry::insert(std::unique_ptr<ScriptClassBase> c) {
  std::string n = c->name();
  // A name already registered gets the new class in place of the old one.
  classes_[n] = std::move(c);
}

}  // namespace scene
