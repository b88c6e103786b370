// answering_host.h: what the desktop and the browser hosts share. The game's
// host calls go to the platform; its answers come back later and are queued
// here until the world polls them at the next input step, addressed to the
// active object carrying the receiving script class (the game's table of
// receivers, scene/game.h), or to the receiver's fallback object name.
#pragma once

#include <string>
#include <vector>

#include "scene/game.h"
#include "scene/host.h"

namespace platform {

class AnsweringHost : public scene::Host {
 public:
  explicit AnsweringHost(std::vector<scene::HostReceiver> receivers) : receivers_(std::move(receivers)) {}

  // The world whose objects receive the answers (looked up at poll time).
  void set_world(scene::World* world) { world_ = world; }

  std::vector<scene::HostCallback> poll() override;

  // Queues an answer for the next poll; false (nothing queued) when no
  // script class receives `method`.
  bool answer(const std::string& method, const std::string& arg);

  // The object an answer to `script_class` goes to: the name of an active
  // object carrying the class (its path when the name is shared), else `fallback`.
  static std::string receiver_object(const scene::World* world, const std::string& script_class,
                                     const std::string& fallback);

 private:
  const scene::HostReceiver* receiver(const std::string& method) const;

  std::vector<scene::HostReceiver> receivers_;
  scene::World* world_ = nullptr;
  std::vector<scene::HostCallback> queued_;  // object holds the script class until poll
};

}  // namespace platform
