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
#include <algorithm>
#include <limits>
#include <vector>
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
  if (!text) {
    // Nothing stored yet, or something there that cannot be read: that is
    // kept apart rather than replaced by the first save.
    if (std::string why = folder_->read_problem(kFileName); !why.empty()) {
      const std::string aside = keep_aside();
      log().error("prefs.unreadable", std::string(kFileName) + " cannot be read (" + why + "); " +
                                          (aside.empty() ? "it could not be moved aside" : "moved aside as " + aside) +
                                          ", starting with no stored settings");
    }
    return;
  }
  FileContents c = read_contents(*text);
  values_ = std::move(c.values);
  if (c.refused.empty()) return;
  // A damaged file: its readable values are kept, and the file itself too,
  // under a name of its own (the next save replaces settings.json).
  const std::string copy = next_damaged_name();
  const bool kept = !copy.empty() && folder_->write_atomic(copy, *text);
  std::string refused;
  for (std::size_t i = 0; i < c.refused.size() && i < kMaxReported; ++i) refused += (i ? "; " : "") + c.refused[i];
  if (c.refused.size() > kMaxReported) refused += "; and " + std::to_string(c.refused.size() - kMaxReported) + " more";
  log().error("prefs.damaged", std::string(kFileName) + " is damaged: " +
                                   (c.readable ? std::to_string(values_.size()) + " values kept, " : std::string("nothing kept, ")) +
                                   "left out: " + refused + (kept ? "; the file is kept as " + copy : "; the file could not be kept"));
  if (c.readable)
    dirty_ = true;  // the next flush writes a clean file
  else
    folder_->remove(kFileName);
}

// "settings.json.corrupt-N", N one more than the newest kept; the oldest
// copies go so that at most kMaxDamagedCopies stay.
std::string Prefs::next_damaged_name() {
  const std::string prefix = std::string(kFileName) + ".corrupt-";
  std::vector<int> taken;
  for (const std::string& f : folder_->list(""))
    if (f.rfind(prefix, 0) == 0) {
      int n = 0;
      auto [p, ec] = std::from_chars(f.data() + prefix.size(), f.data() + f.size(), n);
      if (ec == std::errc() && p == f.data() + f.size() && n > 0) taken.push_back(n);
    }
  std::sort(taken.begin(), taken.end());
  for (std::size_t i = 0; i + kMaxDamagedCopies <= taken.size(); ++i) folder_->remove(prefix + std::to_string(taken[i]));
  const int next = taken.empty() ? 1 : taken.back() + 1;
  return next > 0 ? prefix + std::to_string(next) : std::string();
}

std::string Prefs::keep_aside() {
  const std::string name = next_damaged_name();
  return !name.empty() && folder_->rename(kFileName, name) ? name : std::string();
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

// One flat JSON object of ints, floats and strings. A value of another kind
// (null, true, an array, an object, a number no int or float holds) is left
// out and described in `refused`; anything but an object at the top fails.
class FlatReader : public nlohmann::json_sax<nlohmann::json> {
 public:
  std::map<std::string, Prefs::Stored> values;
  std::vector<std::string> refused;

  bool start_object(std::size_t) override { return open("an object"); }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return depth_ == 0 ? false : open("an array"); }
  bool end_array() override { return close(); }
  bool key(string_t& k) override {
    if (depth_ == 1) key_ = k;
    return true;
  }
  bool number_integer(number_integer_t v) override {
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return refuse("an integer out of range");
    return keep(static_cast<int>(v));
  }
  bool number_unsigned(number_unsigned_t v) override {
    if (v > static_cast<number_unsigned_t>(std::numeric_limits<int>::max())) return refuse("an integer out of range");
    return keep(static_cast<int>(v));
  }
  bool number_float(number_float_t, const string_t& text) override {
    std::optional<float> f = float_from_text(text);
    return f ? keep(*f) : refuse("a number no float holds");
  }
  bool string(string_t& v) override { return keep(std::move(v)); }
  bool null() override { return refuse("null"); }
  bool boolean(bool) override { return refuse("true or false"); }
  bool binary(binary_t&) override { return refuse("binary data"); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  // Depth 1 is the store's object; anything deeper is inside a refused value.
  bool open(const char* what) {
    if (depth_ == 1) refuse(what);
    ++depth_;
    return true;
  }
  bool close() {
    --depth_;
    return true;
  }
  template <class V>
  bool keep(V&& v) {
    if (depth_ == 1) values[key_] = std::forward<V>(v);
    return depth_ >= 1;
  }
  bool refuse(const std::string& what) {
    if (depth_ == 1) refused.push_back("\"" + excerpt(key_) + "\": " + what);
    return depth_ >= 1;
  }
  static std::string excerpt(const std::string& k) { return k.size() <= 40 ? k : k.substr(0, 40) + "..."; }

  int depth_ = 0;
  std::string key_;
};

// Reads as much of `text` as can be read into `r`: the whole object, or, when
// it does not parse (a byte that is no UTF-8, a lone surrogate, a cut-off
// end), line by line, as the store writes one value a line.
void read_what_can_be_read(const std::string& text, Prefs::FileContents& r) {
  FlatReader whole;
  if (nlohmann::json::sax_parse(text, &whole, nlohmann::json::input_format_t::json, /*strict=*/true)) {
    r.values = std::move(whole.values);
    r.refused = std::move(whole.refused);
    r.readable = true;
    return;
  }
  std::size_t pos = 0, lines = 0;
  while (pos < text.size()) {
    std::size_t nl = text.find('\n', pos);
    std::string line = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
    pos = nl == std::string::npos ? text.size() : nl + 1;
    ++lines;
    while (!line.empty() && (line.back() == ',' || line.back() == '\r' || line.back() == ' ')) line.pop_back();
    std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] != '"') continue;  // braces, blank lines
    FlatReader one;
    const std::string object = "{" + line.substr(first) + "}";
    if (nlohmann::json::sax_parse(object, &one, nlohmann::json::input_format_t::json, /*strict=*/true)) {
      for (auto& [k, v] : one.values) r.values[k] = std::move(v);
      for (auto& why : one.refused) r.refused.push_back(std::move(why));
    } else {
      r.refused.push_back("line " + std::to_string(lines) + ": not a value the store writes");
    }
  }
  r.readable = !r.values.empty();
  if (r.refused.empty()) r.refused.push_back("not the JSON object the store writes");
}

}  // namespace

Prefs::FileContents Prefs::read_contents(const std::string& text) {
  FileContents r;
  if (text.size() > kMaxFileBytes) {
    r.refused.push_back(std::to_string(text.size()) + " bytes, more than any store writes");
    return r;
  }
  read_what_can_be_read(text, r);
  return r;
}

std::optional<std::map<std::string, Prefs::Stored>> Prefs::parse(const std::string& text) {
  FlatReader reader;
  // Every value outside the one object (a bare number, an array, ...) and
  // every value of a kind the store does not write is refused.
  if (!nlohmann::json::sax_parse(text, &reader, nlohmann::json::input_format_t::json, /*strict=*/true) ||
      !reader.refused.empty())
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
