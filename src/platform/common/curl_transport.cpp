// curl_transport.cpp: libcurl GETs on a few worker threads. libcurl is
// opened by the first worker, not linked: with its TLS and name libraries it
// is a third of the program's shared libraries, which then no longer load
// before the window, nor lengthen every symbol look-up of the GL driver
// loaded after them.
#include "platform/common/curl_transport.h"

#include <dlfcn.h>

#include <algorithm>
#include <string>
#include <type_traits>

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

// The libcurl functions used, from the library opened at run time.
struct CurlLibrary {
  std::string problem;  // why it is not there, when it is not
  CURLcode (*global_init)(long) = nullptr;
  CURL* (*easy_init)() = nullptr;
  void (*easy_cleanup)(CURL*) = nullptr;
  void (*easy_reset)(CURL*) = nullptr;
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easy_perform)(CURL*) = nullptr;
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
  const char* (*easy_strerror)(CURLcode) = nullptr;
  bool ready() const { return problem.empty(); }
};

// Opened and initialised once, by whichever worker asks first; never closed.
const CurlLibrary& curl_library() {
  static CurlLibrary lib;
  static std::once_flag once;
  std::call_once(once, [] {
    void* so = dlopen(GB_CURL_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!so) {
      const char* why = dlerror();
      lib.problem = std::string("libcurl could not be loaded (") + (why ? why : GB_CURL_SONAME) + ")";
      return;
    }
    auto find = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(so, name));
      if (!fn && lib.problem.empty()) lib.problem = std::string("libcurl has no ") + name;
    };
    find(lib.global_init, "curl_global_init");
    find(lib.easy_init, "curl_easy_init");
    find(lib.easy_cleanup, "curl_easy_cleanup");
    find(lib.easy_reset, "curl_easy_reset");
    find(lib.easy_setopt, "curl_easy_setopt");
    find(lib.easy_perform, "curl_easy_perform");
    find(lib.easy_getinfo, "curl_easy_getinfo");
    find(lib.easy_strerror, "curl_easy_strerror");
    if (lib.ready() && lib.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) lib.problem = "libcurl could not be started";
  });
  return lib;
}

}  // namespace

CurlTransport::CurlTransport() : CurlTransport(Timeouts{}) {}

CurlTransport::CurlTransport(Timeouts timeouts) : timeouts_(timeouts) {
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
  const CurlLibrary& lib = curl_library();
  CURL* curl = lib.ready() ? lib.easy_init() : nullptr;  // one handle a worker: connections are reused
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
                         : lib.ready() ? failure("libcurl could not be started")
                                   : failure(lib.problem);
    job.done(std::move(r));
    {
      std::lock_guard<std::mutex> lock(mutex_);
      busy_hosts_.erase(job.host);
    }
    wake_.notify_all();
  }
  if (curl) lib.easy_cleanup(curl);
}

scene::WebResult CurlTransport::fetch(void* handle, const Job& job) {
  const CurlLibrary& lib = curl_library();
  CURL* curl = static_cast<CURL*>(handle);
  lib.easy_reset(curl);
  Transfer t;
  t.max_bytes = job.max_bytes;
  t.stopping = &stopping_;
  char errbuf[CURL_ERROR_SIZE] = {};
  lib.easy_setopt(curl, CURLOPT_URL, job.url.c_str());
  // Only the web: a "file:" or other address must not reach the disk here.
#if LIBCURL_VERSION_NUM >= 0x075500
  lib.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  lib.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
  lib.easy_setopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
  lib.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  lib.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  lib.easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
  lib.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeouts_.connect);
  lib.easy_setopt(curl, CURLOPT_TIMEOUT, timeouts_.total);
  // A server that stops sending mid-answer (less than a byte a second).
  lib.easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  lib.easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, timeouts_.stall);
  lib.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM in a worker thread
  lib.easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  lib.easy_setopt(curl, CURLOPT_USERAGENT, "gunbench");
  lib.easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
  lib.easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_body);
  lib.easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  // A declared length over the limit fails before the body is read.
  lib.easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.max_bytes));
  lib.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  lib.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, on_progress);
  lib.easy_setopt(curl, CURLOPT_XFERINFODATA, &t);

  CURLcode rc = lib.easy_perform(curl);
  long code = 0;
  lib.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
  const int status = static_cast<int>(code);
  if (t.too_large || rc == CURLE_FILESIZE_EXCEEDED) return failure(too_large(job.max_bytes), status);
  if (rc == CURLE_ABORTED_BY_CALLBACK) return failure("cancelled: the transport is shutting down", status);
  if (rc != CURLE_OK) {
    std::string why = errbuf[0] ? errbuf : lib.easy_strerror(rc);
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
