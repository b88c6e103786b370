// test_readers.h: what tests and benchmarks read back from a run, beside the
// TestDriver that makes it (or a world built by hand): the host calls of a
// recording host, the values stored for a key, and the events recorded since
// a mark (any kind's field, sounds by clip prefix, animation clips).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace scene {
class EventLog;
class RecordingHost;
}  // namespace scene

namespace platform {

// The host calls as "Method" or "Method(arg)", in order.
std::vector<std::string> host_calls(const scene::RecordingHost& host);

// The values written to the stored settings for one key, in order.
std::vector<std::string> pref_writes(const scene::EventLog& events, const std::string& key);

// Field `field` of each recorded event of `kind` from index `from` on (of one
// object when `object` is given), in order.
std::vector<std::string> fields_since(const scene::EventLog& events, std::size_t from, const std::string& kind,
                                      const std::string& object = {}, const std::string& field = "clip");

// Sounds started from index `from` on whose clip begins with `prefix`.
int sounds_since(const scene::EventLog& events, std::size_t from, const std::string& prefix);

// Times the animation clip `clip` started from index `from` on (of one object
// when given).
int clips_since(const scene::EventLog& events, std::size_t from, const std::string& clip,
                const std::string& object = {});

}  // namespace platform
