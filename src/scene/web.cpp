// web.cpp: asynchronous GET. "file:" addresses read the data folder; the
// others go to the platform's transport. Every answer, from whatever thread,
// waits in the inbox until the main thread's pump() hands it to its request.
#include "scene/web.h"

#include <cctype>

#include "scene/data_folder.h"
#include "scene/log.h"
#include "scene/scheduler.h"

namespace scene {

namespace {

const WebResult& empty_result() {
  static const WebResult r;
  return r;
}

WebResult failure(std::string error, int status = 0) {
  WebResult r;
  r.status = status;
  r.error = std::move(error);
  return r;
}

std::string too_large(std::size_t max_bytes) {
  return "response larger than " + std::to_string(max_bytes) + " bytes";
}

// A body over the limit fails whatever the transport did about it.
WebResult bounded(WebResult r, std::size_t max_bytes) {
  if (r.ok && r.body.size() > max_bytes) return failure(too_large(max_bytes), r.status);
  return r;
}

bool starts_with_nocase(const std::string& s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

std::string collapse_slashes(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (!(c == '/' && !out.empty() && out.back() == '/')) out += c;
  return out;
}

}  // namespace

// ------------------------------------------------------------ WebRequest

const std::string& WebRequest::error() const { return s_ ? s_->result.error : empty_result().error; }
const std::string& WebRequest::text() const { return s_ ? s_->result.body : empty_result().body; }
const WebResult& WebRequest::result() const { return s_ ? s_->result : empty_result(); }

void WebRequest::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = WaitKind::condition;
  p.frame = p.scheduler->frame();
  // A request that was never started has nothing to wait for.
  p.condition = [s = s_] { return !s || s->done; };
}

// ------------------------------------------------------------ FakeTransport

void FakeTransport::get(const std::string& url, std::size_t max_bytes, std::function<void(WebResult)> done) {
  requested_.push_back(url);
  // The latest answer given for an address wins.
  for (auto it = answers_.rbegin(); it != answers_.rend(); ++it)
    if (it->first == url) {
      done(bounded(it->second, max_bytes));
      return;
    }
  done(failure("no canned answer for " + url));
}

// ------------------------------------------------------------ Web

WebRequest Web::get(const std::string& url, std::size_t max_bytes) {
  auto st = std::make_shared<WebRequest::State>();
  ++in_flight_;
  if (starts_with_nocase(url, "file:")) {
    complete(st, read_file_url(url, max_bytes));
  } else if (!transport_) {
    complete(st, failure("no network transport"));
  } else {
    std::weak_ptr<Inbox> inbox = inbox_;
    transport_->get(url, max_bytes, [inbox, st, max_bytes](WebResult r) {
      if (auto in = inbox.lock()) {
        std::lock_guard<std::mutex> lock(in->mutex);
        in->finished.push_back({st, bounded(std::move(r), max_bytes)});
      }
    });
  }
  return WebRequest(st);
}

void Web::complete(std::shared_ptr<WebRequest::State> st, WebResult r) {
  std::lock_guard<std::mutex> lock(inbox_->mutex);
  inbox_->finished.push_back({std::move(st), std::move(r)});
}

void Web::pump() {
  std::vector<Done> ready;
  {
    std::lock_guard<std::mutex> lock(inbox_->mutex);
    ready.swap(inbox_->finished);
  }
  for (Done& d : ready) {
    d.state->result = std::move(d.result);
    d.state->done = true;
    if (in_flight_ > 0) --in_flight_;
  }
}

WebResult Web::read_file_url(const std::string& url, std::size_t max_bytes) const {
  // "file://" + path or "file:" + path; the path must be the data folder's
  // root, a slash and a safe name. Nothing is decoded: "%2e%2e" is a name.
  std::string path = url.substr(starts_with_nocase(url, "file://") ? 7 : 5);
  path = collapse_slashes(path);
  std::string name;
  if (folder_) {
    std::string root = collapse_slashes(folder_->root());
    while (!root.empty() && root.back() == '/') root.pop_back();
    root += '/';
    if (path.size() > root.size() && path.compare(0, root.size(), root) == 0) name = path.substr(root.size());
  }
  if (name.empty() || !is_safe_name(name)) {
    log().warning("web.file_refused", "refused " + url + ": outside the data folder");
    return failure("file address outside the data folder");
  }
  std::optional<std::string> bytes = folder_->read(name);
  if (!bytes) return failure("no file \"" + name + "\" in the data folder");
  if (bytes->size() > max_bytes) return failure(too_large(max_bytes));
  WebResult r;
  r.ok = true;
  r.body = std::move(*bytes);
  return r;
}

}  // namespace scene
