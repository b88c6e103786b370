// curl_transport.cpp: libcurl GETs on one worker thread.
#include "platform/common/curl_transport.h"

#include <algorithm>

#include <curl/curl.h>

#include <mutex>

namespace platform {

namespace {

struct Transfer {
  std::string body;
  std::size_t max_bytes = 0;
  bool too_large = false;
  const std::atomic<bool>* stopping = nullptr;
};

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* context) {
  auto* t = static_cast<Transfer*>(context);
  std::size_t n = size * count;
  if (t->body.size() + n > t->max_bytes) {
    t->too_large = true;
    return 0;  // anything but n aborts the transfer
  }
  t->body.append(data, n);
  return n;
}

int on_progress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(context)->stopping->load() ? 1 : 0;
}

scene::WebResult failure(std::string error, int status = 0) {
  scene::WebResult r;
  r.status = status;
  r.error = std::move(error);
  return r;
}

std::string too_large(std::size_t max_bytes) {
  return "response larger than " + std::to_string(max_bytes) + " bytes";
}

// "host:port" of an address (what the workers keep apart).
std::string host_of(const std::string& url) {
  std::size_t start = url.find("://");
  start = start == std::string::npos ? 0 : start + 3;
  std::size_t end = url.find_first_of("/?#", start);
  return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

CurlTransport::CurlTransport() : CurlTransport(Timeouts{}) {}

CurlTransport::CurlTransport(Timeouts timeouts) : timeouts_(timeouts) {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  for (int i = 0; i < kWorkers; ++i) workers_.emplace_back([this] { run(); });
}

CurlTransport::~CurlTransport() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& w : workers_) w.join();
}

void CurlTransport::get(const std::string& url, std::size_t max_bytes, std::function<void(scene::WebResult)> done) {
  const char* refused = "cancelled: the transport is shutting down";
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!stopping_ && jobs_.size() < kMaxQueued) {
      jobs_.push_back({url, host_of(url), max_bytes, std::move(done)});
      wake_.notify_all();
      return;
    }
    if (!stopping_) refused = "refused: too many requests are waiting";
  }
  done(failure(refused));
}

std::deque<CurlTransport::Job>::iterator CurlTransport::next_job() {
  return std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return !busy_hosts_.count(j.host); });
}

void CurlTransport::run() {
  CURL* curl = curl_easy_init();  // one handle a worker: connections are reused
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // When stopping, every queued job is taken (and cancelled) whatever its host.
      wake_.wait(lock, [&] { return stopping_ || next_job() != jobs_.end(); });
      if (jobs_.empty()) break;  // stopping, nothing left
      auto it = stopping_ ? jobs_.begin() : next_job();
      job = std::move(*it);
      jobs_.erase(it);
      busy_hosts_.insert(job.host);
    }
    scene::WebResult r = stopping_ ? failure("cancelled: the transport is shutting down")
                         : curl    ? fetch(curl, job)
                                   : failure("libcurl could not be started");
    job.done(std::move(r));
    {
      std::lock_guard<std::mutex> lock(mutex_);
      busy_hosts_.erase(job.host);
    }
    wake_.notify_all();
  }
  if (curl) curl_easy_cleanup(curl);
}

scene::WebResult CurlTransport::fetch(void* handle, const Job& job) {
  CURL* curl = static_cast<CURL*>(handle);
  curl_easy_reset(curl);
  Transfer t;
  t.max_bytes = job.max_bytes;
  t.stopping = &stopping_;
  char errbuf[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
  // Only the web: a "file:" or other address must not reach the disk here.
#if LIBCURL_VERSION_NUM >= 0x075500
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeouts_.connect);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeouts_.total);
  // A server that stops sending mid-answer (less than a byte a second).
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, timeouts_.stall);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM in a worker thread
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "gunbench");
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  // A declared length over the limit fails before the body is read.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.max_bytes));
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, on_progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);

  CURLcode rc = curl_easy_perform(curl);
  long code = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
  const int status = static_cast<int>(code);
  if (t.too_large || rc == CURLE_FILESIZE_EXCEEDED) return failure(too_large(job.max_bytes), status);
  if (rc == CURLE_ABORTED_BY_CALLBACK) return failure("cancelled: the transport is shutting down", status);
  if (rc != CURLE_OK) {
    std::string why = errbuf[0] ? errbuf : curl_easy_strerror(rc);
    return failure(why, status);
  }
  scene::WebResult r;
  r.status = status;
  r.body = std::move(t.body);
  if (status >= 400) {
    r.error = "HTTP status " + std::to_string(status);
    return r;
  }
  r.ok = true;
  return r;
}

}  // namespace platform
