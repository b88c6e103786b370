// world.h: one running game: its objects, the frame, and the services the
// scripts reach (time, input, random numbers, stored settings, resources,
// scenes, web requests, host bridge, camera devices, events).
//
// Frame order (the same in every backend; World::frame runs it):
//   1. input        time advances; touches, keys and scroll for this frame;
//                   host callbacks, web results and scene loads are delivered
//   2. start        on_start of scripts enabled since their last chance
//   3. pointer      on_press / on_drag / on_hover / on_release on colliders,
//                   UI pointer events (enter, down, drag, up, click, exit),
//                   then trigger-volume enter and exit
//   4. update       every-frame handlers of active, enabled scripts
//   5. routines     routines whose wait is over
//   6. animation    animation players and animators advance and sample their
//                   clips; animation events call script methods; particles
//                   and audio sources advance
//   7. late update  after-every-frame handlers
//   8. draw         camera hooks (pre-cull, pre-render), the backend's
//                   drawing, post-render hooks
//   9. end of frame routines waiting for the end of the frame
//  10. destroy      objects destroyed during the frame go away
// Activating an object runs on_load (once) and on_enable at once; on_start
// runs before that script's first update.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "scene/active_list.h"
#include "scene/events.h"
#include "scene/input.h"
#include "scene/object.h"
#include "scene/prefs.h"
#include "scene/random.h"
#include "scene/ref.h"
#include "scene/scheduler.h"
#include "scene/script_class.h"
#include "scene/time.h"
#include "scene/value.h"
#include "scene/web.h"

namespace scene {

class AnimationPlayer;
class Animator;
class AudioSource;
class Camera;
class CameraDevices;
class Collider2D;
class Graphic;
class Host;
class ParticleEmitter;
class SpriteRenderer;
class Resources;
class SceneManager;
class Script;
class ScriptRegistry;
struct TemplateAsset;
class DataFolder;
class HttpTransport;

// What the backend gives a world.
struct Services {
  const ScriptRegistry* scripts = nullptr;  // required
  Resources* resources = nullptr;           // required for loading assets
  Host* host = nullptr;                     // null: no host
  DataFolder* data = nullptr;               // null: settings kept in memory only
  HttpTransport* http = nullptr;            // null: only "file:" addresses work
  CameraDevices* cameras = nullptr;         // null: no camera
  std::uint64_t seed = 1;
  int screen_width = 1920;
  int screen_height = 1080;
};

// The bridge scripts call; reports every call to the event log and skips
// all calls when no host is present.
class HostBridge {
 public:
  bool present() const;
  void call(const std::string& method);
  void call(const std::string& method, const std::string& arg);
  bool call_bool(const std::string& method);
  int call_int(const std::string& method, const std::string& arg = {});
  Host* backend() const { return host_; }

 private:
  friend class World;
  void report(const std::string& method, const std::string* arg);
  World* world_ = nullptr;
  Host* host_ = nullptr;
};

class World {
 public:
  explicit World(Services services);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // ---- the frame -------------------------------------------------------
  // Runs one frame of `dt` real seconds (see the order above).
  void frame(float dt);
  // Called by the backend between late update and the end of frame.
  void set_draw_hook(std::function<void(World&)> draw) { draw_ = std::move(draw); }

  // ---- objects ---------------------------------------------------------
  GameObject& create(const std::string& name, GameObject* parent = nullptr);
  // Copies a template; the copy is named after it with "(Clone)" appended.
  GameObject& instantiate(const TemplatePtr& tpl, Vec3 position, Quat rotation, GameObject* parent = nullptr);
  GameObject& instantiate(const TemplatePtr& tpl, GameObject* parent = nullptr);
  // Copies a live object (and its subtree), named with "(Clone)" (the root
  // only). Copied: names, tags, active flags, local transforms (at the root:
  // the original's world placement, or its local one under `parent`), UI
  // rectangles, and every engine component kind with its settings and enabled
  // flag (not its playing state); references between objects of the subtree
  // (UI bindings, toggle graphics, slider parts) point into the copy. Scripts
  // are fresh instances of the same class, enabled like the original's, with
  // every field at its default: script fields are not copied. The copy is
  // built inactive; load and enable run when it is complete.
  GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
  // Marks the object and its subtree for destruction at the end of the frame.
  void destroy(GameObject* o);
  void destroy(const Ref& r) { destroy(r.get()); }
  GameObject* resolve(ObjectId id) const;

  // Active object by name, or by path "A/B/C" from a root; null when none.
  GameObject* find(const std::string& name_or_path) const;
  // Any object by name or path, active or not.
  GameObject* find_any(const std::string& name_or_path) const;
  GameObject* find_with_tag(const std::string& tag) const;  // active only
  std::vector<GameObject*> find_all_with_tag(const std::string& tag) const;
  // Every live object whose name contains `part` (e.g. "(Clone)").
  std::vector<GameObject*> find_name_contains(const std::string& part) const;
  const std::vector<GameObject*>& roots() const { return roots_; }
  std::size_t object_count() const { return live_objects_; }
  // The first script of class T on any live object.
  template <class T>
  T* find_script() const {
    for (const auto& o : slots_)
      if (o && !o->destroyed())
        if (T* s = o->get<T>()) return s;
    return nullptr;
  }

  // ---- messages --------------------------------------------------------
  // Calls `method` on every script of `target`; when no script has it and
  // `require_receiver`, logs "message.no_receiver". Returns true if delivered.
  bool send_message(GameObject* target, const std::string& method, const Value& arg = {},
                    bool require_receiver = true);
  bool send_message(const std::string& object_name, const std::string& method, const Value& arg = {},
                    bool require_receiver = true);
  // Touch handlers invoked as if the player had touched `target`.
  enum class Handler { press, release, drag, hover };
  // Returns whether some script handled it; a missing handler logs
  // "handler.none" unless `optional`.
  bool invoke(GameObject* target, Handler h, bool optional);

  // ---- services --------------------------------------------------------
  const Time& time() const { return time_; }
  void set_time_scale(float s);
  Input& input() { return input_; }
  const Input& input() const { return input_; }
  Random& random() { return random_; }
  Prefs& prefs() { return prefs_; }
  Web& web() { return web_; }
  HostBridge& host() { return host_bridge_; }
  Resources& resources() const;
  SceneManager& scenes() { return *scenes_; }
  CameraDevices* cameras() const { return services_.cameras; }
  EventLog& events() { return events_; }
  Scheduler& scheduler() { return scheduler_; }
  const ScriptRegistry& script_registry() const { return *services_.scripts; }
  const Services& services() const { return services_; }
  // The camera named "Main Camera", or the first active camera.
  Camera* main_camera() const;
  int screen_width() const { return input_.screen_width(); }
  int screen_height() const { return input_.screen_height(); }
  void set_screen(int w, int h) { input_.set_screen(w, h); }
  // Held by a press that began on a collider (null when none).
  GameObject* pressed_object() const { return pressed_.get(); }
  // The UI object the current press went down on (null when none).
  GameObject* ui_pressed_object() const { return ui_pressed_.get(); }
  // What a finger at a screen point would touch: the topmost UI element, and
  // the nearest collider (the one a press takes when no UI element does).
  Graphic* graphic_at(Vec2 screen) const { return hit_graphic(screen); }
  GameObject* collider_at(Vec2 screen) const { return hit_collider(screen); }

  // Emits an event (cheap when nobody listens).
  void emit(const std::string& kind, const GameObject* o, std::vector<Event::Field> fields = {});

  // ---- used by components and the asset loader --------------------------
  void attach_script(GameObject& o, std::unique_ptr<Script> s, const ScriptClassBase* cls);
  // Adds a script of class T (registered, or described on the spot).
  template <class T>
  T& add_script(GameObject& o);
  ActiveList<AnimationPlayer>& animation_players() { return anim_players_; }
  ActiveList<Animator>& animators() { return animators_; }
  ActiveList<AudioSource>& audio_sources() { return audio_sources_; }
  ActiveList<ParticleEmitter>& particle_emitters() { return particles_; }
  ActiveList<Collider2D>& colliders() { return colliders_; }
  ActiveList<Graphic>& graphics() { return graphics_; }
  ActiveList<SpriteRenderer>& sprite_renderers() { return sprites_; }
  ActiveList<Camera>& cameras_list() { return cameras_; }
  // Draw order of objects: a counter bumped by creation, for ties.
  long next_order() { return ++order_counter_; }

  // Runs f() for a script's handler; an exception ends the handler and is
  // logged ("script.error") with the script's class and object.
  template <class F>
  void guarded(Script* s, const char* what, F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      report_error(s, what, e.what());
    }
  }
  void report_error(const Script* s, const char* what, const char* message);

  static World* current() { return current_; }

 private:
  friend class GameObject;
  friend class Scheduler;
  friend class Script;
  friend class SceneManager;

  void index_add(GameObject* o);
  void index_remove(GameObject* o);
  void on_activated(GameObject* o);    // became active in hierarchy
  void on_deactivated(GameObject* o);  // stopped being active in hierarchy
  void activate_script(Script* s);
  void deactivate_script(Script* s);
  void queue_start(Script* s);
  void run_starts();
  void run_pointer();
  void run_triggers();
  void run_updates();
  void run_late_updates();
  void run_animation();
  void run_draw();
  void run_destroys();
  void deliver_host_callbacks();
  void really_destroy(GameObject* o);
  GameObject* hit_collider(Vec2 screen) const;
  Graphic* hit_graphic(Vec2 screen) const;
  void send_ui(GameObject* target, int kind, const PointerEvent& e);

  Services services_;
  Time time_;
  Input input_;
  Random random_;
  Prefs prefs_;
  Web web_;
  HostBridge host_bridge_;
  EventLog events_;
  Scheduler scheduler_;
  std::unique_ptr<SceneManager> scenes_;
  std::function<void(World&)> draw_;

  std::vector<std::unique_ptr<GameObject>> slots_;
  std::vector<std::uint32_t> generations_;
  std::vector<std::uint32_t> free_slots_;
  std::size_t live_objects_ = 0;
  std::vector<GameObject*> roots_;
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  // By name or path; only active objects when `active_only`.
  GameObject* lookup(std::string_view path, bool active_only) const;
  std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>> by_name_;
  std::vector<ObjectId> destroy_queue_;
  std::vector<Script*> start_queue_;
  ActiveList<Script> updates_;
  ActiveList<Script> late_updates_;
  ActiveList<AnimationPlayer> anim_players_;
  ActiveList<Animator> animators_;
  ActiveList<AudioSource> audio_sources_;
  ActiveList<ParticleEmitter> particles_;
  ActiveList<Collider2D> colliders_;
  ActiveList<Graphic> graphics_;
  ActiveList<SpriteRenderer> sprites_;
  ActiveList<Camera> cameras_;
  long order_counter_ = 0;

  // Pointer state.
  Ref pressed_;         // object whose collider the current press began on
  Ref ui_pressed_;      // UI object the current press went down on
  Ref ui_hovered_;      // UI object under the held pointer
  std::vector<std::pair<Collider2D*, Collider2D*>> contacts_;  // trigger overlaps

  static inline World* current_ = nullptr;
};

template <class T>
T& World::add_script(GameObject& o) {
  const ScriptClassBase* cls = services_.scripts ? services_.scripts->find(T::kName) : nullptr;
  if (!cls) {
    static ScriptClass<T> local = [] {
      ScriptClass<T> c;
      T::describe(c);
      return c;
    }();
    cls = &local;
  }
  auto s = cls->create();
  T& ref = static_cast<T&>(*s);
  attach_script(o, std::move(s), cls);
  return ref;
}

}  // namespace scene
