// test_readers.cpp: host calls, stored values and events read back.
#include "platform/headless/test_readers.h"

#include <algorithm>

#include "scene/events.h"
#include "scene/host.h"

namespace platform {

// Turns what a run recorded into plain lists and counts that can be compared directly.
// fields_since filters by kind, object and starting index, and the two counters work on its
// result, so an event that lacks the field is missing from their counts too. Results are copies in
// recorded order; the host and the log are only read.
std::vector<std::string> host_calls(const scene::RecordingHost& host) {
  std::vector<std::string> out;
  for (const scene::HostCall& c : host.calls()) out.push_back(c.arg ? c.method + "(" + *c.arg + ")" : c.method);
  return out;
}

std::vector<std::string> pref_writes(const scene::EventLog& events, const std::string& key) {
  std::vector<std::string> out;
  for (const scene::Event* e : events.of("prefs"))
    if (const std::string* k = e->get("key"); k && *k == key) out.push_back(*e->get("value"));
  return out;
}

std::vector<std::string> fields_since(const scene::EventLog& events, std::size_t from, const std::string& kind,
                                      const std::string& object, const std::string& field) {
  std::vector<std::string> out;
  const std::vector<scene::Event>& ev = events.recorded();
  // A `from` at or past the end gives an empty list.
  for (std::size_t i = from; i < ev.size(); ++i)
    if (ev[i].kind == kind && (object.empty() || ev[i].object == object))
      if (const std::string* v = ev[i].get(field)) out.push_back(*v);
  return out;
}

int sounds_since(const scene::EventLog& events, std::size_t from, const std::string& prefix) {
  int n = 0;
  // rfind from position 0 can match only at the start: "shot" counts "shot_2" but not "gunshot".
  for (const std::string& c : fields_since(events, from, "sound"))
    if (c.rfind(prefix, 0) == 0) ++n;
  return n;
}

int clips_since(const scene::EventLog& events, std::size_t from, const std::string& clip, const std::string& object) {
  const std::vector<std::string> v = fields_since(events, from, "clip", object);
  return static_cast<int>(std::count(v.begin(), v.end(), clip));
}

}  // namespace platform
