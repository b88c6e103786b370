// web_host.cpp: host calls to the page's web host and its answers back.
#include "platform/web/web_host.h"

#include <emscripten/emscripten.h>

#include "scene/log.h"

namespace platform::web {

namespace {

WebHost* g_host = nullptr;

// Each returns what window.gunbenchHost answers; a host that throws (or is
// missing) is a failed call: -1 here, HostError for the game.
EM_JS(int, gb_host_call, (int kind, const char* method_ptr, const char* arg_ptr), {
  var h = window['gunbenchHost'];
  if (!h) return -1;
  var method = UTF8ToString(method_ptr);
  var arg = arg_ptr ? UTF8ToString(arg_ptr) : null;
  try {
    if (kind === 0) { h['call'](method, arg); return 0; }
    if (kind === 1) return h['callBool'](method, arg) ? 1 : 0;
    return h['callInt'](method, arg) | 0;
  } catch (e) {
    console.error('gunbenchHost.' + method + ': ' + e);
    return -1;
  }
});

int call_page(int kind, const scene::HostCall& c) {
  int r = gb_host_call(kind, c.method.c_str(), c.arg ? c.arg->c_str() : nullptr);
  if (r == -1 && kind != 2) throw scene::HostError("the web host could not do " + c.method);
  return r;
}

}  // namespace

WebHost::WebHost(std::vector<scene::HostReceiver> receivers) : AnsweringHost(std::move(receivers)) {
  g_host = this;
}

WebHost::~WebHost() {
  if (g_host == this) g_host = nullptr;
}

void WebHost::call(const scene::HostCall& c) { call_page(0, c); }
bool WebHost::call_bool(const scene::HostCall& c) { return call_page(1, c) == 1; }
int WebHost::call_int(const scene::HostCall& c) { return call_page(2, c); }

void WebHost::page_answer(const std::string& method, const std::string& arg) {
  if (!answer(method, arg))
    scene::log().warning("web.unknown_callback", "the web host answered " + method + ", which nothing receives");
}

}  // namespace platform::web

extern "C" EMSCRIPTEN_KEEPALIVE void gb_host_callback(const char* method, const char* arg) {
  if (platform::web::g_host) platform::web::g_host->page_answer(method ? method : "", arg ? arg : "");
}
