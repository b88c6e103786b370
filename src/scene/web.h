// web.h: asynchronous web GET. A routine starts a request and awaits it:
//
//   scene::WebRequest r = world().web().get("http://127.0.0.1:8080/list.txt");
//   co_await r;
//   if (r.ok()) use(r.text());
//
// Results are applied on the main thread at the input step. "file:" addresses
// read from the app's data folder only; anything outside it is refused.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "scene/routine.h"

namespace scene {

class DataFolder;

struct WebResult {
  bool ok = false;
  int status = 0;         // HTTP status, 0 when none
  std::string error;      // empty when ok
  std::string body;
};

// The network side, given by the platform. `done` may be called from another
// thread; the Web object hands the result to the main thread.
class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  virtual void get(const std::string& url, std::size_t max_bytes, std::function<void(WebResult)> done) = 0;
};

// Transport for unit tests: canned answers by address; unknown addresses fail.
class FakeTransport : public HttpTransport {
 public:
  void get(const std::string& url, std::size_t max_bytes, std::function<void(WebResult)> done) override;
  void answer(const std::string& url, WebResult r) { answers_.emplace_back(url, std::move(r)); }
  void answer_text(const std::string& url, std::string body) { answer(url, {true, 200, "", std::move(body)}); }
  const std::vector<std::string>& requested() const { return requested_; }

 private:
  std::vector<std::pair<std::string, WebResult>> answers_;
  std::vector<std::string> requested_;
};

class WebRequest {
 public:
  struct State {
    bool done = false;
    WebResult result;
  };
  WebRequest() = default;
  explicit WebRequest(std::shared_ptr<State> s) : s_(std::move(s)) {}

  bool done() const { return s_ && s_->done; }
  bool ok() const { return done() && s_->result.ok; }
  int status() const { return s_ ? s_->result.status : 0; }
  const std::string& error() const;
  const std::string& text() const;  // the body as bytes
  const WebResult& result() const;

  // Awaitable from a routine: resumes in the first routine step after done.
  bool await_ready() const noexcept { return done(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<State> s_;
};

class Web {
 public:
  static constexpr std::size_t kDefaultMaxBytes = 8u << 20;

  void set_transport(HttpTransport* t) { transport_ = t; }
  void set_data_folder(DataFolder* f) { folder_ = f; }

  // Starts a GET. max_bytes bounds the body (a longer answer fails).
  WebRequest get(const std::string& url, std::size_t max_bytes = kDefaultMaxBytes);
  // Main thread, input step: completes the requests whose answers came in.
  void pump();
  std::size_t in_flight() const { return in_flight_; }

 private:
  struct Done {
    std::shared_ptr<WebRequest::State> state;
    WebResult result;
  };
  // Answers waiting for the next pump(). Shared with the transport's
  // callbacks, so an answer that comes in after this Web is gone is dropped
  // instead of touching freed memory.
  struct Inbox {
    std::mutex mutex;
    std::vector<Done> finished;  // guarded by mutex
  };
  void complete(std::shared_ptr<WebRequest::State> st, WebResult r);
  WebResult read_file_url(const std::string& url, std::size_t max_bytes) const;

  HttpTransport* transport_ = nullptr;
  DataFolder* folder_ = nullptr;
  std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
  std::size_t in_flight_ = 0;
};

}  // namespace scene
