// host.h: the host bridge. The game calls the host (the app's platform-side
// part: vibration, camera flash, ads, rating, sharing, ...) by method name with
// no argument or one string; some calls answer a boolean or an integer. A call
// that fails throws HostError. The host answers later through callbacks: a
// named script method on a named object, delivered on the main thread at the
// next input step.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace scene {

class HostError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct HostCall {
  std::string method;
  std::optional<std::string> arg;  // none: called without an argument
};

struct HostCallback {
  std::string object;  // receiving object's name
  std::string method;  // script method
  std::string arg;
};

// Implemented by each backend (none, recording, desktop, web).
class Host {
 public:
  virtual ~Host() = default;
  virtual bool present() const = 0;
  virtual void call(const HostCall& c) = 0;
  virtual bool call_bool(const HostCall& c) = 0;
  virtual int call_int(const HostCall& c) = 0;
  // Callbacks the host has produced since the last poll (main thread).
  virtual std::vector<HostCallback> poll() { return {}; }
};

// No host: not present; the game skips every call.
class NoHost : public Host {
 public:
  bool present() const override { return false; }
  void call(const HostCall&) override {}
  bool call_bool(const HostCall&) override { return false; }
  int call_int(const HostCall&) override { return 0; }
};

// Present; remembers every call; can be told to fail a method or what to
// answer. Used by tests and the headless runner.
class RecordingHost : public Host {
 public:
  bool present() const override { return true; }
  void call(const HostCall& c) override;
  bool call_bool(const HostCall& c) override;
  int call_int(const HostCall& c) override;
  std::vector<HostCallback> poll() override;

  void fail(const std::string& method) { failing_.insert(method); }
  void stop_failing(const std::string& method) { failing_.erase(method); }
  void answer_bool(const std::string& method, bool v) { bools_[method] = v; }
  void answer_int(const std::string& method, int v) { ints_[method] = v; }
  // Queues a callback as if the host had sent it.
  void send(HostCallback cb) { queued_.push_back(std::move(cb)); }

  const std::vector<HostCall>& calls() const { return calls_; }
  std::size_t count(const std::string& method) const;
  void clear() { calls_.clear(); }

 private:
  void record(const HostCall& c);
  std::vector<HostCall> calls_;
  std::set<std::string> failing_;
  std::map<std::string, bool> bools_;
  std::map<std::string, int> ints_;
  std::vector<HostCallback> queued_;
};

}  // namespace scene
