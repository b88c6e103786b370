// host.cpp: the recording host used by tests and the headless runner.
#include "scene/host.h"

#include <algorithm>

namespace scene {

void RecordingHost::record(const HostCall& c) {
  calls_.push_back(c);
  // The call is kept even when it fails: a test sees what the game tried.
  if (failing_.count(c.method)) throw HostError("host method " + c.method + " failed");
}

void RecordingHost::call(const HostCall& c) { record(c); }

bool RecordingHost::call_bool(const HostCall& c) {
  record(c);
  auto it = bools_.find(c.method);
  return it != bools_.end() && it->second;
}

int RecordingHost::call_int(const HostCall& c) {
  record(c);
  auto it = ints_.find(c.method);
  return it != ints_.end() ? it->second : 0;
}

std::vector<HostCallback> RecordingHost::poll() {
  std::vector<HostCallback> out;
  out.swap(queued_);
  return out;
}

std::size_t RecordingHost::count(const std::string& method) const {
  return static_cast<std::size_t>(
      std::count_if(calls_.begin(), calls_.end(), [&](const HostCall& c) { return c.method == method; }));
}

}  // namespace scene
