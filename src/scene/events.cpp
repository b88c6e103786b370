// events.cpp: event records and their JSON form.
#include "scene/events.h"

#include <cmath>
#include <cstdio>

namespace scene {

// Turns events into single-line JSON by plain string building and hands each emitted event to a
// listener, a stored list or both. The quoting and number helpers keep the output parseable; a
// field marked raw goes in as it is, so its value must already be valid JSON.
std::string json_quote(const std::string& s) {
  std::string o = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"': o += "\\\""; break;
      case '\\': o += "\\\\"; break;
      case '\n': o += "\\n"; break;
      case '\r': o += "\\r"; break;
      case '\t': o += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          o += buf;
        } else {
          o += static_cast<char>(c);
        }
    }
  }
  return o + "\"";
}

std::string json_number(double v) {
  // JSON has no literal for NaN or infinity.
  if (!std::isfinite(v)) return "null";
  char buf[32];
  // Short, locale-independent, round-trippable enough for logs.
  std::snprintf(buf, sizeof buf, "%.6g", v);
  std::string s = buf;
  for (auto& ch : s)
    if (ch == ',') ch = '.';
  return s;
}

const std::string* Event::get(const std::string& key) const {
  for (const auto& f : fields)
    if (f.key == key) return &f.value;
  return nullptr;
}

std::string Event::to_json() const {
  std::string o = "{\"frame\":" + std::to_string(frame) + ",\"time\":" + json_number(time) +
                  ",\"kind\":" + json_quote(kind);
  if (!object.empty()) o += ",\"object\":" + json_quote(object);
  for (const auto& f : fields) o += "," + json_quote(f.key) + ":" + (f.raw ? f.value : json_quote(f.value));
  return o + "}";
}

void EventLog::emit(Event e) {
  if (!listening_) return;
  // The listener runs first because the move below empties the event.
  if (listener_) listener_(e);
  if (record_) events_.push_back(std::move(e));
}

// The pointers refer into events_, so recording another event or calling clear() can leave them
// dangling.
std::vector<const Event*> EventLog::of(const std::string& kind, const std::string& object) const {
  std::vector<const Event*> out;
  for (const auto& e : events_)
    if (e.kind == kind && (object.empty() || e.object == object)) out.push_back(&e);
  return out;
}

}  // namespace scene
