// scene_manager.h: scenes by name. load() replaces the current scene at once;
// load_async() reads the new scene in the background, reports progress up to
// 0.9 and holds there until allow_activation is set, then replaces the scene
// at the next input step. Objects marked keep_on_load survive the change.
// A load's activation is allowed from the start; a game that wants to hold
// the new scene clears it right after load_async (before the next frame).
// A load that fails (missing or malformed scene) is done() and failed().
// While the resources say files are still arriving, an allowed activation
// waits for them.
// Replacing a scene deactivates the old root objects at once and destroys
// them at the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scene/ref.h"
#include "scene/resources_types.h"
#include "scene/routine.h"

namespace scene {

class GameObject;
class World;

class SceneLoad {
 public:
  struct State;
  explicit SceneLoad(std::shared_ptr<State> s) : s_(std::move(s)) {}
  float progress() const;
  bool done() const;
  bool failed() const;
  void set_allow_activation(bool allow);
  bool allow_activation() const;
  // Awaitable from a routine: resumes once the scene is active.
  bool await_ready() const noexcept { return done(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<State> s_;
};

class SceneManager {
 public:
  explicit SceneManager(World& w);
  ~SceneManager();
  // False (logged) when the scene does not exist or is malformed.
  bool load(const std::string& name);
  SceneLoad load_async(const std::string& name);
  void keep_on_load(GameObject* o);
  const std::string& active() const { return active_; }
  // Input step: advances background loads.
  void step();

 private:
  void replace(const TemplateAsset& scene);
  World& world_;
  std::string active_;
  std::vector<Ref> kept_;
  std::vector<std::shared_ptr<SceneLoad::State>> loads_;
};

}  // namespace scene
