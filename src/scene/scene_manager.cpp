// scene_manager.cpp: scenes by name: replacing the current scene at once or
// after a background read, keeping objects marked to survive the change.
//
// A background load reads and checks the file on a worker thread (none under
// Emscripten: there the work is done at the first input step). The input step
// after load_async() waits for that work to end, so what a game sees (the
// progress, the frame in which the scene becomes active) is the same on every
// run, however fast the worker was.
#include "scene/scene_manager.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#ifndef __EMSCRIPTEN__
#include <thread>
#endif

#include "scene/asset_loader.h"
#include "scene/file_bytes.h"
#include "scene/log.h"
#include "scene/object.h"
#include "scene/resources.h"
#include "scene/scheduler.h"
#include "scene/script_class.h"
#include "scene/world.h"

namespace scene {

namespace {

// Scene names are paths below scenes/: relative, without "..".
bool name_inside_folder(const std::string& name) {
  if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
  std::size_t start = 0;
  while (true) {
    std::size_t slash = name.find('/', start);
    std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part.empty() || part == "..") return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

}  // namespace

struct SceneLoad::State {
  std::string name;
  std::string file;
  const ScriptRegistry* scripts = nullptr;
  // Written by the worker before `read` is set, read by the main thread after.
  TemplatePtr scene;
  std::string error_id, error;
  std::atomic<bool> read{false};
#ifndef __EMSCRIPTEN__
  std::thread worker;
#endif
  // Main thread only.
  float progress = 0;
  bool allow = true;
  bool done = false;
  bool failed = false;
  bool waited = false;  // the read's outcome has been taken in
  bool waits_for_files = false;  // logged once

  // Reads and checks the scene file (worker thread: no logging here).
  void read_scene() {
    auto text = read_file_bytes(file);
    if (!text) {
      error_id = "resource.missing";
      error = "scene \"" + name + "\": no file " + file;
    } else {
      try {
        scene = parse_asset(*text, file, name, *scripts);
        if (!scene->is_scene) throw AssetError(file, "", "is an object template, not a scene");
      } catch (const std::exception& e) {
        scene.reset();
        error_id = "scene.bad";
        error = e.what();
      }
    }
    read.store(true, std::memory_order_release);
  }

  void join() {
#ifndef __EMSCRIPTEN__
    if (worker.joinable()) worker.join();
#else
    if (!read.load(std::memory_order_acquire)) read_scene();
#endif
  }
};

float SceneLoad::progress() const { return s_ ? s_->progress : 0; }
bool SceneLoad::done() const { return !s_ || s_->done; }
bool SceneLoad::failed() const { return !s_ || s_->failed; }
void SceneLoad::set_allow_activation(bool allow) {
  if (s_) s_->allow = allow;
}
bool SceneLoad::allow_activation() const { return s_ && s_->allow; }

void SceneLoad::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = WaitKind::condition;
  p.condition = [s = s_] { return !s || s->done; };
  p.frame = p.scheduler->frame();
}

SceneManager::SceneManager(World& w) : world_(w) {}

SceneManager::~SceneManager() {
  for (auto& s : loads_) s->join();
}

bool SceneManager::load(const std::string& name) {
  TemplatePtr scene;
  try {
    scene = world_.resources().scene(name);
  } catch (const std::exception& e) {
    log().error("scene.bad", std::string("scene \"") + name + "\" not loaded: " + e.what());
    return false;
  }
  if (!scene) return false;  // logged by the resources
  try {
    replace(*scene);
  } catch (const std::exception& e) {
    log().error("scene.bad", std::string("scene \"") + name + "\" not loaded: " + e.what());
    return false;
  }
  active_ = name;
  return true;
}

SceneLoad SceneManager::load_async(const std::string& name) {
  auto s = std::make_shared<SceneLoad::State>();
  s->name = name;
  s->scripts = &world_.script_registry();
  try {
    if (!name_inside_folder(name)) throw std::invalid_argument("the name leaves the scenes folder");
    s->file = world_.resources().root() + "/scenes/" + name + ".json";
  } catch (const std::invalid_argument& e) {
    s->error_id = "resource.missing";
    s->error = "scene \"" + name + "\": " + e.what();
    s->read.store(true);
    loads_.push_back(s);
    return SceneLoad(s);
  } catch (const std::exception& e) {
    s->error_id = "scene.bad";
    s->error = std::string("scene \"") + name + "\" not loaded: " + e.what();
    s->read.store(true);
    loads_.push_back(s);
    return SceneLoad(s);
  }
#ifndef __EMSCRIPTEN__
  s->worker = std::thread([st = s.get()] { st->read_scene(); });
#endif
  loads_.push_back(s);
  return SceneLoad(s);
}

void SceneManager::keep_on_load(GameObject* o) {
  if (!o) return;
  for (const Ref& r : kept_)
    if (r == o) return;
  kept_.push_back(Ref(o));
}

void SceneManager::step() {
  // Loads in the order they were asked for; each activation replaces the scene.
  for (std::size_t i = 0; i < loads_.size();) {
    std::shared_ptr<SceneLoad::State> s = loads_[i];
    if (!s->waited) {
      s->join();
      s->waited = true;
      if (!s->scene) {
        log().error(s->error_id, s->error);
        s->failed = true;
        s->done = true;
      } else {
        s->progress = 0.9f;
      }
    }
    // A scene starts with its pictures and sounds: while files are still
    // arriving the load holds at 0.9, as when its activation is not allowed.
    const bool files_wait = world_.resources().files_arriving();
    if (!s->done && s->allow && files_wait && !s->waits_for_files) {
      s->waits_for_files = true;
      log().info("scene.waits_for_files", "scene \"" + s->name + "\" starts once the resources' files have arrived");
    }
    if (!s->done && s->allow && !files_wait) {
      try {
        replace(*s->scene);
        active_ = s->name;
      } catch (const std::exception& e) {
        log().error("scene.bad", "scene \"" + s->name + "\" not loaded: " + e.what());
        s->failed = true;
      }
      s->progress = 1;
      s->done = true;
    }
    if (s->done)
      loads_.erase(loads_.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
}

void SceneManager::replace(const TemplateAsset& scene) {
  kept_.erase(std::remove_if(kept_.begin(), kept_.end(), [](const Ref& r) { return !r; }), kept_.end());
  auto kept = [&](const GameObject* root) {
    for (const Ref& r : kept_) {
      GameObject* k = r.get();
      if (k == root || k->is_descendant_of(root)) return true;
    }
    return false;
  };
  // The old objects stop at once (names resolve to the new scene's objects
  // from now on) and go away at the end of the frame.
  std::vector<GameObject*> old = world_.roots();
  for (GameObject* o : old) {
    if (o->destroyed() || kept(o)) continue;
    o->set_active(false);
    world_.destroy(o);
  }
  build_scene(world_, scene);
}

}  // namespace scene
