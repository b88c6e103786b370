// web_host.h: the host in the browser. The game's host calls
// (shell/host_methods.h) go to the page's web host, web/js/host.js
// (window.gunbenchHost: vibration, the torch through a rear-camera track,
// the camera permission, share, rewarded videos with an honest confirmation,
// no advertisements, the screen orientation), which answers later through the
// exported gb_host_callback(method, arg). The answers are queued here and
// delivered by the world at the next input step to the object carrying the
// receiving script class: the same receivers as the desktop host
// (app::DesktopHost::receivers()). Part of the browser backend
// (src/platform/web/).
#pragma once

#include <string>
#include <vector>

#include "scene/host.h"

namespace scene {
class World;
}

namespace platform::web {

class WebHost : public scene::Host {
 public:
  WebHost();
  ~WebHost() override;

  // The world whose objects receive the callbacks (looked up at poll time).
  void set_world(scene::World* world) { world_ = world; }

  bool present() const override { return true; }
  void call(const scene::HostCall& c) override;
  bool call_bool(const scene::HostCall& c) override;
  int call_int(const scene::HostCall& c) override;
  std::vector<scene::HostCallback> poll() override;

  // From the page (gb_host_callback): an answer to deliver.
  void answer(const std::string& method, const std::string& arg);

 private:
  scene::World* world_ = nullptr;
  std::vector<scene::HostCallback> queued_;  // object holds the script class until poll
};

}  // namespace platform::web
