// curl_transport.h: the desktop and headless builds' HTTP transport: GETs run
// on a few worker threads with libcurl, one at a time per host (so its
// connection is reused) and hosts side by side, so a stalled server delays
// only its own requests. The queue is bounded. Each answer is handed to its
// callback on a worker (scene::Web passes it to the main thread).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <set>
#include <thread>
#include <vector>

#include "scene/web.h"

namespace platform {

class CurlTransport : public scene::HttpTransport {
 public:
  static constexpr int kMaxRedirects = 5;
  static constexpr long kConnectTimeoutSeconds = 10;
  static constexpr long kTotalTimeoutSeconds = 30;
  static constexpr long kStallSeconds = 10;      // a transfer that sends nothing this long fails
  static constexpr int kWorkers = 4;            // hosts fetched from at once
  static constexpr std::size_t kMaxQueued = 64;  // waiting requests; more fail at once

  // Seconds (tests make them short).
  struct Timeouts {
    long connect = kConnectTimeoutSeconds;
    long total = kTotalTimeoutSeconds;
    long stall = kStallSeconds;
  };

  CurlTransport();
  explicit CurlTransport(Timeouts timeouts);
  // Aborts the transfer in progress, fails the queued ones ("cancelled") and
  // joins the worker.
  ~CurlTransport() override;
  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;

  // Only http: and https: addresses are fetched. A status of 400 or more is
  // a failure that keeps the status and the body; a body over max_bytes is a
  // failure.
  void get(const std::string& url, std::size_t max_bytes, std::function<void(scene::WebResult)> done) override;

 private:
  struct Job {
    std::string url, host;
    std::size_t max_bytes = 0;
    std::function<void(scene::WebResult)> done;
  };
  void run();
  scene::WebResult fetch(void* curl, const Job& job);
  // The oldest job whose host no worker is busy with (jobs_.end() if none).
  std::deque<Job>::iterator next_job();

  const Timeouts timeouts_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;               // guarded by mutex_
  std::set<std::string> busy_hosts_;   // guarded by mutex_
  std::atomic<bool> stopping_{false};
  std::vector<std::thread> workers_;  // last: they start once the rest is ready
};

}  // namespace platform
