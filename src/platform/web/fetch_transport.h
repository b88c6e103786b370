// fetch_transport.h: web GET through the browser's fetch(), with no cache
// ("no-store") and no credentials. The answer is read as it streams in and
// given up as soon as it grows past the request's limit (or declares a
// longer length), when the server sends nothing for kStallSeconds, or when
// it is not whole after kTotalSeconds; only a complete answer within the
// limit is copied into the game's memory. Only http: and https: addresses
// are fetched. The answer arrives on the page's main thread and goes to
// scene::Web, which hands it to the awaiting routine at the next input
// step. Part of the browser backend (src/platform/web/).
#pragma once

#include "scene/web.h"

namespace platform::web {

class FetchTransport : public scene::HttpTransport {
 public:
  static constexpr int kTotalSeconds = 30;
  static constexpr int kStallSeconds = 10;

  void get(const std::string& url, std::size_t max_bytes, std::function<void(scene::WebResult)> done) override;
};

}  // namespace platform::web
