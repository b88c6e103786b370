// events.h: the stream of things a player would notice (a sound starts, a clip
// plays, a label changes, a host call, a stored-settings write, an object is
// created or destroyed). The headless runner prints it as JSON lines; tests
// assert on it. Emitting costs one branch when nobody listens.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace scene {

struct Event {
  long frame = 0;
  double time = 0;          // game time in seconds
  std::string kind;         // "sound", "clip", "text", "host", "prefs", "created", "destroyed", ...
  std::string object;       // name of the object concerned, may be empty
  // Further fields in order, e.g. {"clip","shot_9mm"},{"pitch","1"}; values are
  // JSON literals when `raw` says so (numbers, booleans), strings otherwise.
  struct Field {
    std::string key;
    std::string value;
    bool raw = false;
  };
  std::vector<Field> fields;

  const std::string* get(const std::string& key) const;
  // One JSON object on one line.
  std::string to_json() const;
};

class EventLog {
 public:
  using Listener = std::function<void(const Event&)>;

  bool enabled() const { return listening_; }
  // Keeps every event in memory (tests) and/or forwards it (the runner).
  void record(bool on) { record_ = on; update(); }
  void set_listener(Listener l) { listener_ = std::move(l); update(); }
  void emit(Event e);

  const std::vector<Event>& recorded() const { return events_; }
  void clear() { events_.clear(); }
  // Recorded events of one kind, optionally about one object.
  std::vector<const Event*> of(const std::string& kind, const std::string& object = {}) const;

 private:
  void update() { listening_ = record_ || static_cast<bool>(listener_); }
  std::vector<Event> events_;
  Listener listener_;
  bool record_ = false;
  bool listening_ = false;
};

// JSON string escaping shared by the event and dump printers.
std::string json_quote(const std::string& s);
std::string json_number(double v);

}  // namespace scene
