// prefs.cpp: stored settings kept as one JSON object in the data folder.
// Integers are written as JSON integers, floats always with a point or an
// exponent (shortest text that reads back as the same float), strings as
// strings, so every value comes back with its type and its exact value.
#include "scene/prefs.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "scene/data_folder.h"
#include "scene/events.h"
#include "scene/log.h"
#include "scene/value.h"
#include "scene/world.h"

namespace scene {

namespace {

std::string float_json(float v) {
  std::string s = value_to_string(Value(v));
  if (s.find_first_of(".e") == std::string::npos) s += ".0";  // "3" would read back as an int
  return s;
}

std::string stored_json(const Prefs::Stored& v) {
  switch (v.index()) {
    case 0: return std::to_string(std::get<int>(v));
    case 1: return float_json(std::get<float>(v));
    default: return nlohmann::json(std::get<std::string>(v)).dump(-1, ' ', false,
                                                                   nlohmann::json::error_handler_t::replace);
  }
}

}  // namespace

void Prefs::attach(DataFolder* folder, EventLog* events) {
  folder_ = folder;
  events_ = events;
  values_.clear();
  dirty_ = false;
  if (!folder_) return;
  std::optional<std::string> text = folder_->read(kFileName);
  if (!text) return;  // nothing stored yet
  if (auto parsed = parse(*text)) {
    values_ = std::move(*parsed);
    return;
  }
  std::string aside = std::string(kFileName) + ".corrupt";
  bool moved = folder_->write_atomic(aside, *text) && folder_->remove(kFileName);
  log().error("prefs.corrupt", std::string(kFileName) + " could not be read (" + std::to_string(text->size()) +
                                   " bytes); " + (moved ? "moved aside as " + aside : "could not be moved aside") +
                                   ", starting with no stored settings");
}

namespace {
const char* type_name(const Prefs::Stored& v) {
  return std::holds_alternative<int>(v) ? "an int" : std::holds_alternative<float>(v) ? "a float" : "a string";
}
}  // namespace

// A value of another type than the reader's is not converted: the fallback
// is read, and the first such read of a key is logged and remembered.
template <class T>
const T* Prefs::read(const std::string& key, const char* as) const {
  auto it = values_.find(key);
  if (it == values_.end()) return nullptr;
  if (const T* v = std::get_if<T>(&it->second)) return v;
  if (wrong_type_reads_.emplace(key, as).second)
    log().warning("prefs.wrong_type", "stored setting \"" + key + "\" is " + type_name(it->second) + " but is read as " +
                                          as + ": the default is used");
  return nullptr;
}

int Prefs::get_int(const std::string& key, int fallback) const {
  const int* v = read<int>(key, "an int");
  return v ? *v : fallback;
}

float Prefs::get_float(const std::string& key, float fallback) const {
  const float* v = read<float>(key, "a float");
  return v ? *v : fallback;
}

std::string Prefs::get_string(const std::string& key, const std::string& fallback) const {
  const std::string* v = read<std::string>(key, "a string");
  return v ? *v : fallback;
}

void Prefs::set_int(const std::string& key, int v) {
  values_[key] = v;
  dirty_ = true;
  emit(key, v);
}

void Prefs::set_float(const std::string& key, float v) {
  if (!std::isfinite(v)) {
    // JSON has no such number: the stored file could not hold it.
    log().warning("prefs.not_finite", "setting \"" + key + "\" to a non-finite float was ignored");
    return;
  }
  values_[key] = v;
  dirty_ = true;
  emit(key, v);
}

void Prefs::set_string(const std::string& key, const std::string& v) {
  values_[key] = v;
  dirty_ = true;
  emit(key, v);
}

void Prefs::remove(const std::string& key) {
  if (values_.erase(key) == 0) return;
  dirty_ = true;
  if (events_ && events_->enabled()) emit_removed(key);
}

void Prefs::remove_all() {
  if (values_.empty()) return;
  std::map<std::string, Stored> old;
  old.swap(values_);
  dirty_ = true;
  if (events_ && events_->enabled())
    for (const auto& kv : old) emit_removed(kv.first);
}

bool Prefs::flush() {
  if (!folder_) {
    dirty_ = false;
    return true;
  }
  if (!folder_->write_atomic(kFileName, serialize(values_))) {
    log().error("prefs.write_failed", std::string("could not write ") + kFileName + " in " + folder_->root());
    return false;
  }
  folder_->sync();
  dirty_ = false;
  return true;
}

std::string Prefs::serialize(const std::map<std::string, Stored>& values) {
  // One key a line, in key order: readable and stable from one flush to the next.
  std::string out = "{";
  bool first = true;
  for (const auto& [key, v] : values) {
    out += first ? "\n  " : ",\n  ";
    first = false;
    out += stored_json(std::string(key));
    out += ": ";
    out += stored_json(v);
  }
  out += first ? "}\n" : "\n}\n";
  return out;
}

namespace {

// Reads the float a number's text stands for, in one rounding: going through
// double first would turn a few floats into their neighbours (7.038531e-26).
std::optional<float> float_from_text(const std::string& s) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  float f = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), f);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
#else
  errno = 0;
  char* end = nullptr;
  float f = std::strtof(s.c_str(), &end);  // the web build's C locale reads '.'
  if (end != s.c_str() + s.size()) return std::nullopt;  // ERANGE: overflow is caught below, denormals are fine
#endif
  if (!std::isfinite(f)) return std::nullopt;
  return f;
}

// One flat JSON object of ints, floats and strings; anything else fails.
class FlatReader : public nlohmann::json_sax<nlohmann::json> {
 public:
  std::map<std::string, Prefs::Stored> values;

  bool start_object(std::size_t) override { return depth_++ == 0; }
  bool end_object() override {
    --depth_;
    return true;
  }
  bool key(string_t& k) override {
    key_ = k;
    return true;
  }
  bool number_integer(number_integer_t v) override {
    if (depth_ != 1 || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    values[key_] = static_cast<int>(v);
    return true;
  }
  bool number_unsigned(number_unsigned_t v) override {
    if (depth_ != 1 || v > static_cast<number_unsigned_t>(std::numeric_limits<int>::max())) return false;
    values[key_] = static_cast<int>(v);
    return true;
  }
  bool number_float(number_float_t, const string_t& text) override {
    std::optional<float> f = float_from_text(text);
    if (depth_ != 1 || !f) return false;
    values[key_] = *f;
    return true;
  }
  bool string(string_t& v) override {
    if (depth_ != 1) return false;
    values[key_] = std::move(v);
    return true;
  }
  // Not written by the store.
  bool null() override { return false; }
  bool boolean(bool) override { return false; }
  bool binary(binary_t&) override { return false; }
  bool start_array(std::size_t) override { return false; }
  bool end_array() override { return false; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  int depth_ = 0;
  std::string key_;
};

}  // namespace

std::optional<std::map<std::string, Prefs::Stored>> Prefs::parse(const std::string& text) {
  FlatReader reader;
  // Every value outside the one object (a bare number, an array, ...) is refused.
  if (!nlohmann::json::sax_parse(text, &reader, nlohmann::json::input_format_t::json, /*strict=*/true))
    return std::nullopt;
  return std::move(reader.values);
}

void Prefs::emit(const std::string& key, const Stored& v) {
  if (!events_ || !events_->enabled()) return;
  Event e;
  stamp(e);
  e.kind = "prefs";
  bool raw = !std::holds_alternative<std::string>(v);
  e.fields.push_back({"key", key, false});
  e.fields.push_back({"value", raw ? stored_json(v) : std::get<std::string>(v), raw});
  events_->emit(std::move(e));
}

void Prefs::emit_removed(const std::string& key) {
  Event e;
  stamp(e);
  e.kind = "prefs";
  e.fields.push_back({"key", key, false});
  e.fields.push_back({"value", "null", true});
  events_->emit(std::move(e));
}

void Prefs::stamp(Event& e) const {
  // The frame and game time of the world these settings belong to.
  if (World* w = World::current(); w && &w->events() == events_) {
    e.frame = w->time().frame;
    e.time = w->time().time;
  }
}

}  // namespace scene
