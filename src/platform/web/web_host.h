// web_host.h: the host in the browser. The game's host calls
// (shell/host_methods.h) go to the page's web host, web/js/host.js
// (window.gunbenchHost: vibration, the torch through a rear-camera track,
// the camera permission, share, rewarded videos with an honest confirmation,
// no advertisements, the screen orientation), which answers later through the
// exported gb_host_callback(method, arg). The answers are queued here and
// delivered by the world at the next input step to the object carrying the
// receiving script class, as on the desktop (platform::AnsweringHost, with
// the game's receivers). Part of the browser backend (src/platform/web/).
#pragma once

#include <string>
#include <vector>

#include "platform/common/answering_host.h"

namespace platform::web {

class WebHost : public AnsweringHost {
 public:
  explicit WebHost(std::vector<scene::HostReceiver> receivers);
  ~WebHost() override;

  bool present() const override { return true; }
  void call(const scene::HostCall& c) override;
  bool call_bool(const scene::HostCall& c) override;
  int call_int(const scene::HostCall& c) override;

  // From the page (gb_host_callback): an answer to deliver.
  void page_answer(const std::string& method, const std::string& arg);
};

}  // namespace platform::web
