// fetch_transport.cpp: emscripten_fetch GET.
#include "platform/web/fetch_transport.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <memory>

namespace platform::web {

namespace {

struct Pending {
  std::size_t max_bytes;
  std::function<void(scene::WebResult)> done;
};

void finish(emscripten_fetch_t* f, bool transport_ok) {
  std::unique_ptr<Pending> p(static_cast<Pending*>(f->userData));
  scene::WebResult r;
  r.status = f->status;
  if (f->status == 0) {
    r.error = "the request failed (no answer from " + std::string(f->url ? f->url : "?") + ")";
  } else if (!transport_ok || f->status < 200 || f->status >= 300) {
    r.error = "HTTP " + std::to_string(f->status);
  } else if (static_cast<std::size_t>(f->numBytes) > p->max_bytes) {
    r.error = "the answer is longer than " + std::to_string(p->max_bytes) + " bytes";
  } else {
    r.ok = true;
    r.body.assign(f->data, static_cast<std::size_t>(f->numBytes));
  }
  emscripten_fetch_close(f);
  p->done(std::move(r));
}

}  // namespace

void FetchTransport::get(const std::string& url, std::size_t max_bytes, std::function<void(scene::WebResult)> done) {
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.userData = new Pending{max_bytes, std::move(done)};
  attr.onsuccess = [](emscripten_fetch_t* f) { finish(f, true); };
  attr.onerror = [](emscripten_fetch_t* f) { finish(f, false); };
  if (!emscripten_fetch(&attr, url.c_str())) {
    std::unique_ptr<Pending> p(static_cast<Pending*>(attr.userData));
    p->done({false, 0, "the request could not be started", {}});
  }
}

}  // namespace platform::web
