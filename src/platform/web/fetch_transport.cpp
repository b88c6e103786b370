// fetch_transport.cpp: fetch() from the page, read chunk by chunk within the
// limit. The page calls back gb_fetch_buffer (room for the whole answer) and
// gb_fetch_done (the outcome) with the request's number.
#include "platform/web/fetch_transport.h"

#include <emscripten/emscripten.h>

#include <cctype>
#include <map>

namespace platform::web {

namespace {

// Holds what a request needs between its start and its outcome. get() files it under a fresh
// number and starts the page's fetch, which collects chunks on the JavaScript side. A whole answer
// asks gb_fetch_buffer for room in body and is copied there; gb_fetch_done then removes the entry
// and calls done. A failure goes to gb_fetch_done directly.
struct Pending {
  std::size_t max_bytes = 0;
  std::function<void(scene::WebResult)> done;
  std::string body;
};

std::map<int, Pending>& pending() {
  static std::map<int, Pending> requests;
  return requests;
}

int g_next_request = 1;

bool web_scheme(const std::string& url) {
  auto starts = [&](const char* p) {
    std::size_t i = 0;
    for (; p[i]; ++i)
      if (i >= url.size() || std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    return true;
  };
  return starts("http://") || starts("https://");
}

// The limit travels as a double, since one above 2147483647 would turn negative as an int.
EM_JS(void, gb_fetch_start, (int id, const char* address, double max_bytes, int total_ms, int stall_ms), {
  var url = UTF8ToString(address);
  var controller = new AbortController();
  var why = '';
  var stall = 0;
  function stop(reason) { if (!why) why = reason; controller.abort(); }
  var total = setTimeout(function() { stop('no whole answer within ' + total_ms / 1000 + ' s'); }, total_ms);
  function waitForMore() {
    // Each chunk restarts this timer, and the first run also covers the wait for the headers. The
    // total timer is never restarted.
    clearTimeout(stall);
    stall = setTimeout(function() { stop('the server sent nothing for ' + stall_ms / 1000 + ' s'); }, stall_ms);
  }
  function finish(status, ok, error) {
    clearTimeout(total);
    clearTimeout(stall);
    Module['ccall']('gb_fetch_done', null, ['number', 'number', 'number', 'string'], [id, status, ok, error]);
  }
  var tooLong = 'response larger than ' + max_bytes + ' bytes';
  waitForMore();
  fetch(url, {cache: 'no-store', credentials: 'omit', redirect: 'follow', signal: controller.signal})
    .then(function(response) {
      if (!response.ok) { stop('HTTP status ' + response.status); return finish(response.status, 0, why); }
      // A missing length counts as 0 and passes; the running size below still enforces the limit.
      var declared = Number(response.headers.get('Content-Length') || 0);
      if (declared > max_bytes) { stop(tooLong); return finish(response.status, 0, why); }
      var reader = response.body.getReader();
      var chunks = [];
      var size = 0;
      function more() {
        return reader.read().then(function(part) {
          if (part.done) return;
          size += part.value.length;
          // The throw ends the reading chain and lands in the catch, which reports the reason
          // stop() kept.
          if (size > max_bytes) { stop(tooLong); throw new Error(tooLong); }
          chunks.push(part.value);
          waitForMore();
          return more();
        });
      }
      return more().then(function() {
        var at = Module['ccall']('gb_fetch_buffer', 'number', ['number', 'number'], [id, size]);
        if (!at) return finish(response.status, 0, 'no room for the answer');
        // HEAPU8 is looked up after the buffer call, because making room can grow the memory and
        // replace that view. Chunks of 3 and 5 bytes go to at and at + 3.
        for (var i = 0; i < chunks.length; ++i) { HEAPU8.set(chunks[i], at); at += chunks[i].length; }
        finish(response.status, 1, '');
      });
    })
    .catch(function(e) { finish(0, 0, why || ('the request failed: ' + e)); });
});

}  // namespace

void FetchTransport::get(const std::string& url, std::size_t max_bytes, std::function<void(scene::WebResult)> done) {
  if (!web_scheme(url)) {
    // Here done runs before get() returns; otherwise it runs later, from gb_fetch_done.
    done({false, 0, "only http and https addresses are fetched", {}});
    return;
  }
  const int id = g_next_request++;
  // Filed before the fetch starts, so the callbacks can find it by number.
  pending()[id] = {max_bytes, std::move(done), {}};
  gb_fetch_start(id, url.c_str(), static_cast<double>(max_bytes), kTotalSeconds * 1000, kStallSeconds * 1000);
}

}  // namespace platform::web

extern "C" {

// Room for the whole answer of request `id` (`size` bytes, within its limit).
EMSCRIPTEN_KEEPALIVE char* gb_fetch_buffer(int id, int size) {
  auto it = platform::web::pending().find(id);
  if (it == platform::web::pending().end() || size < 0 || static_cast<std::size_t>(size) > it->second.max_bytes)
    return nullptr;
  it->second.body.resize(static_cast<std::size_t>(size));
  // The page writes through this pointer, so body must not change until the copy is finished.
  return it->second.body.data();
}

EMSCRIPTEN_KEEPALIVE void gb_fetch_done(int id, int status, int ok, const char* error) {
  auto it = platform::web::pending().find(id);
  if (it == platform::web::pending().end()) return;
  // Taken out of the map before done is called, so done may start another request, and a repeated
  // outcome for this number finds nothing.
  platform::web::Pending p = std::move(it->second);
  platform::web::pending().erase(it);
  scene::WebResult r;
  r.ok = ok != 0;
  r.status = status;
  if (r.ok)
    r.body = std::move(p.body);
  else
    r.error = error ? error : "the request failed";
  p.done(std::move(r));
}

}  // extern "C"
