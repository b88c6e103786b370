// fetch_transport.h: web GET through the browser (emscripten_fetch). The
// answer arrives on the page's main thread and goes to scene::Web, which
// hands it to the awaiting routine at the next input step. An answer longer
// than the request's limit fails. Part of the browser backend
// (src/platform/web/).
#pragma once

#include "scene/web.h"

namespace platform::web {

class FetchTransport : public scene::HttpTransport {
 public:
  void get(const std::string& url, std::size_t max_bytes, std::function<void(scene::WebResult)> done) override;
};

}  // namespace platform::web
