// world.cpp: the world's objects, index, activation, messages and the frame.
#include "scene/world.h"

#include <algorithm>
#include <cstdio>

#include "scene/animation.h"
#include "scene/animator.h"
#include "scene/asset_loader.h"
#include "scene/audio_source.h"
#include "scene/camera.h"
#include "scene/camera_feed.h"
#include "scene/collider.h"
#include "scene/host.h"
#include "scene/log.h"
#include "scene/particle_emitter.h"
#include "scene/resources.h"
#include "scene/scene_manager.h"
#include "scene/script.h"
#include "scene/script_class.h"
#include "scene/ui.h"

namespace scene {

// ---------------------------------------------------------------- host bridge

bool HostBridge::present() const { return host_ && host_->present(); }

// The "host" event goes out before the host sees the call, so a log shows the request even if the
// host fails on it. A null `arg` leaves the "arg" field out, which keeps "no argument" apart from
// an empty string.
void HostBridge::report(const std::string& method, const std::string* arg) {
  std::vector<Event::Field> f{{"method", method}};
  if (arg) f.push_back({"arg", *arg});
  world_->emit("host", nullptr, std::move(f));
}

void HostBridge::call(const std::string& method) {
  if (!present()) return;
  report(method, nullptr);
  host_->call({method, std::nullopt});
}

// An empty string is still an argument here: it is reported and passed on as "", where call_int()
// turns it into no argument.
void HostBridge::call(const std::string& method, const std::string& arg) {
  if (!present()) return;
  report(method, &arg);
  host_->call({method, arg});
}

// With no host present the answer is false and no event is emitted, so a caller can't tell "no"
// from "nobody there".
bool HostBridge::call_bool(const std::string& method) {
  if (!present()) return false;
  report(method, nullptr);
  return host_->call_bool({method, std::nullopt});
}

// An empty `arg` means no argument, both in the event and in the call. Without a host the answer
// is 0.
int HostBridge::call_int(const std::string& method, const std::string& arg) {
  if (!present()) return 0;
  report(method, arg.empty() ? nullptr : &arg);
  return host_->call_int({method, arg.empty() ? std::nullopt : std::optional<std::string>(arg)});
}

// ---------------------------------------------------------------- handles

Ref::Ref(GameObject* o) {
  if (!o) return;
  world_ = &o->world();
  id_ = o->id();
}

// The id is looked up again on each call, so a reference held across frames turns null once its
// object is destroyed instead of dangling.
GameObject* Ref::get() const { return world_ ? world_->resolve(id_) : nullptr; }

// For callers that can't go on without the object. A set world_ means the reference once had a
// target, and this picks between the two messages.
GameObject* Ref::checked() const {
  if (GameObject* o = get()) return o;
  throw MissingObject(world_ ? "an object reference points to a destroyed object" : "an object reference is empty");
}

// ---------------------------------------------------------------- world

World::World(Services services) : services_(services), random_(services.seed), scheduler_(*this) {
  current_ = this;
  input_.set_screen(services.screen_width, services.screen_height);
  host_bridge_.world_ = this;
  host_bridge_.host_ = services.host;
  prefs_.attach(services.data, &events_);
  web_.set_data_folder(services.data);
  web_.set_transport(services.http);
  scenes_ = std::make_unique<SceneManager>(*this);
  if (services_.scripts) services_.scripts->reset_all_statics();
}

World::~World() {
  // Routines go first, while the scripts that own them still exist.
  scheduler_.clear();
  // Tear down without running handlers: the world is going away.
  for (auto& o : slots_)
    if (o) o->destroyed_ = true;
  // The loop above marked the objects before the first one is freed, so resolve() no longer hands
  // out one of them from here on.
  slots_.clear();
  // Another world may have become current since; its pointer must survive this destructor.
  if (current_ == this) current_ = nullptr;
}

Resources& World::resources() const {
  if (!services_.resources) throw std::logic_error("this world has no resource folder");
  return *services_.resources;
}

// Events carry scaled time, so two events in different frames can share a time when the scale is
// 0; the frame number still tells them apart. `o` may be null for events that belong to no object.
void World::emit(const std::string& kind, const GameObject* o, std::vector<Event::Field> fields) {
  if (!events_.enabled()) return;
  Event e;
  e.frame = time_.frame;
  e.time = time_.time;
  e.kind = kind;
  if (o) e.object = o->name();
  e.fields = std::move(fields);
  events_.emit(std::move(e));
}

void World::report_error(const Script* s, const char* what, const char* message) {
  std::string who = s ? s->class_name() + " on \"" + s->object().path() + "\"" : std::string("engine");
  log().error("script.error", who + " (" + what + "): " + message);
}

// Negative scales become 0, so game time can stop but not run backwards. Real time and
// unscaled_delta in frame() ignore the scale.
void World::set_time_scale(float s) { time_.time_scale = s < 0 ? 0 : s; }

// A slot is reused after its object dies, so the index alone isn't enough. If slot 3 held
// generation 1 and now holds generation 2, an old id {3, 1} gives null. An object already marked
// destroyed gives null even before its slot is freed.
GameObject* World::resolve(ObjectId id) const {
  if (!id.valid() || id.index >= slots_.size()) return nullptr;
  GameObject* o = slots_[id.index].get();
  if (!o || generations_[id.index] != id.generation || o->destroyed_) return nullptr;
  return o;
}

GameObject& World::create(const std::string& name, GameObject* parent) {
  std::uint32_t index;
  // The slot freed last is reused first, so slot order is not creation order.
  if (!free_slots_.empty()) {
    index = free_slots_.back();
    free_slots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
    generations_.push_back(0);
  }
  // The generation is raised on reuse, not on freeing. A new slot starts at 0 and its first object
  // gets 1.
  ObjectId id{index, ++generations_[index]};
  slots_[index] = std::make_unique<GameObject>(*this, id, name);
  GameObject* o = slots_[index].get();
  o->order_ = next_order();
  ++live_objects_;
  // The object is indexed by name and linked to its parent before on_activated() runs, so handlers
  // started from there can find it.
  index_add(o);
  o->parent_ = parent;
  (parent ? parent->children_ : roots_).push_back(o);
  bool parent_active = parent ? parent->active_in_hierarchy_ : true;
  o->active_in_hierarchy_ = parent_active && o->active_self_;
  // This also sets loaded_, so a script attached later loads at once in attach_script(). Under an
  // inactive parent, that waits for the first activation.
  if (o->active_in_hierarchy_) on_activated(o);
  return *o;
}

// A null template throws. The "created" event follows the build, so events emitted while building
// come before it.
GameObject& World::instantiate(const TemplatePtr& tpl, Vec3 position, Quat rotation, GameObject* parent) {
  if (!tpl) throw MissingObject("instantiate: the template is missing");
  GameObject& o = build_template(*this, *tpl, parent, position, rotation, true);
  emit("created", &o);
  return o;
}

GameObject& World::instantiate(const TemplatePtr& tpl, GameObject* parent) {
  if (!tpl) throw MissingObject("instantiate: the template is missing");
  GameObject& o = build_template(*this, *tpl, parent, true);  // keeps the file's placement
  emit("created", &o);
  return o;
}

// Only queues the id. The object stays alive and can still be found until run_destroys() at the
// end of the frame. Null, an object already destroyed and a second request in the same frame do
// nothing.
void World::destroy(GameObject* o) {
  if (!o || o->destroyed_) return;
  if (std::find(destroy_queue_.begin(), destroy_queue_.end(), o->id_) == destroy_queue_.end())
    destroy_queue_.push_back(o->id_);
}

// The order matters: disable, destroy handlers, unlink, mark and unregister, end contacts, free.
// Handlers run while the subtree is still allocated, and memory goes last because the earlier
// steps use raw pointers into it.
void World::really_destroy(GameObject* o) {
  if (o->destroyed_) return;
  emit("destroyed", o);
  // Disable (if active), then destroy handlers, children first.
  if (o->active_in_hierarchy_) {
    o->active_self_ = false;
    o->update_active_in_hierarchy(o->parent_ ? o->parent_->active_in_hierarchy_ : true);
  }
  // Collected after the disable step, so children added or moved by disable handlers are taken
  // into account.
  std::vector<GameObject*> subtree;
  std::vector<GameObject*> stack{o};
  while (!stack.empty()) {
    GameObject* c = stack.back();
    stack.pop_back();
    subtree.push_back(c);
    for (GameObject* ch : c->children_) stack.push_back(ch);
  }
  // The list has parents before their children, so walking it backwards reaches children first.
  // For o with children a and b, and x under a, the list is o, b, a, x and the handlers run for x,
  // a, b, o.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* c = *it;
    for (Script* s : c->scripts_) {
      // Routines stop before on_destroy, so none is left to resume on a script that has finished
      // its cleanup.
      scheduler_.stop_owned_by(s);
      // A script that never loaded, because its object was never active, gets no on_destroy
      // either.
      if (s->load_called_) guarded(s, "on_destroy", [&] { s->on_destroy(); });
    }
  }
  // Unlinked after the handlers, which can therefore still reach the parent.
  auto& list = o->parent_ ? o->parent_->children_ : roots_;
  list.erase(std::remove(list.begin(), list.end(), o), list.end());
  for (GameObject* c : subtree) {
    c->destroyed_ = true;
    index_remove(c);
    for (Script* s : c->scripts_) {
      // The start queue and update lists hold raw script pointers, so they must let go before the
      // slots are reset below.
      start_queue_.erase(std::remove(start_queue_.begin(), start_queue_.end(), s), start_queue_.end());
      updates_.remove(s->update_slot_);
      late_updates_.remove(s->late_slot_);
    }
    if (pressed_ == c) pressed_.reset();
    if (ui_pressed_ == c) ui_pressed_.reset();
    if (ui_hovered_ == c) ui_hovered_.reset();
  }
  // Overlaps with the colliders going away end here; the side that stays gets
  // its exit handler, as when the other side is deactivated.
  for (std::size_t i = 0; i < contacts_.size();) {
    auto [a, b] = contacts_[i];
    // Reading the destroyed mark through the colliders works because the objects are marked but
    // not yet freed.
    const bool a_gone = a->object().destroyed(), b_gone = b->object().destroyed();
    if (!a_gone && !b_gone) {
      ++i;
      continue;
    }
    // The pair leaves the list before the exit handlers run. `i` stays put because the next pair
    // has moved into its place: erasing index 0 of two pairs leaves the second one at 0.
    contacts_.erase(contacts_.begin() + static_cast<long>(i));
    if (a_gone && b_gone) continue;
    Collider2D& goes = a_gone ? *a : *b;
    GameObject& stays = (a_gone ? b : a)->object();
    if (!stays.active_in_hierarchy_) continue;
    // Indexed, with the size read again each round, because a handler may attach scripts and make
    // the vector reallocate.
    for (std::size_t k = 0; k < stays.scripts_.size(); ++k) {
      Script* s = stays.scripts_[k];
      if (s->enabled_) guarded(s, "on_trigger_exit", [&] { s->on_trigger_exit(goes); });
    }
  }
  // Freed last, since the exit handlers above were still given colliders from this subtree. The
  // generation stays as it is; create() raises it when the slot is reused.
  for (GameObject* c : subtree) {
    std::uint32_t idx = c->id_.index;
    slots_[idx].reset();
    free_slots_.push_back(idx);
    --live_objects_;
  }
}

void World::index_add(GameObject* o) { by_name_[o->name_].push_back(o); }

// Looks under the object's current name, so a name must not change while the object is indexed
// under the old one. Empty buckets are erased, so a missing bucket means no object has that name.
void World::index_remove(GameObject* o) {
  auto it = by_name_.find(o->name_);
  if (it == by_name_.end()) return;
  auto& v = it->second;
  v.erase(std::remove(v.begin(), v.end(), o), v.end());
  if (v.empty()) by_name_.erase(it);
}

GameObject* World::find(const std::string& name_or_path) const { return lookup(name_or_path, /*active_only=*/true); }

GameObject* World::find_any(const std::string& name_or_path) const { return lookup(name_or_path, /*active_only=*/false); }

// A name without a slash returns the first wanted object in its bucket. With a path, the first
// part selects candidates and the rest is looked up below each of them.
GameObject* World::lookup(std::string_view path, bool active_only) const {
  auto wanted = [&](const GameObject* o) { return o && !o->destroyed_ && (!active_only || o->active_in_hierarchy_); };
  std::size_t slash = path.find('/');
  if (slash == std::string_view::npos) {
    auto it = by_name_.find(path);
    if (it == by_name_.end()) return nullptr;
    for (GameObject* o : it->second)
      if (wanted(o)) return o;
    return nullptr;
  }
  // "A/B/C" from any object named A; "/A/B/C" from a root named A.
  bool absolute = path[0] == '/';
  // "/A/B/C" becomes "A/B/C" with `first` "A" and `rest` "B/C". "/A" leaves `rest` empty, so the
  // root A itself is the result.
  if (absolute) path.remove_prefix(1);
  slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  auto it = by_name_.find(first);
  if (it == by_name_.end()) return nullptr;
  for (GameObject* o : it->second) {
    if (absolute && o->parent_) continue;
    GameObject* f = rest.empty() ? o : o->find(rest);
    // The activity test applies to the object found at the end of the path. A candidate whose path
    // fails is passed over: if two objects are named A and just the second has a child B, "A/B"
    // finds that child.
    if (wanted(f)) return f;
  }
  return nullptr;
}

// Active objects only. With several matches the lowest slot wins, which need not be the oldest
// object because slots are reused.
GameObject* World::find_with_tag(const std::string& tag) const {
  for (const auto& o : slots_)
    if (o && !o->destroyed_ && o->active_in_hierarchy_ && o->tag_ == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::find_all_with_tag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : slots_)
    if (o && !o->destroyed_ && o->active_in_hierarchy_ && o->tag_ == tag) out.push_back(o.get());
  return out;
}

// Unlike the tag searches, this includes inactive objects. An empty `part` matches every name.
std::vector<GameObject*> World::find_name_contains(const std::string& part) const {
  std::vector<GameObject*> out;
  for (const auto& [name, objs] : by_name_)
    if (name.find(part) != std::string::npos)
      for (GameObject* o : objs)
        if (!o->destroyed_) out.push_back(o);
  return out;
}

// ---------------------------------------------------------------- activation

void World::attach_script(GameObject& o, std::unique_ptr<Script> s, const ScriptClassBase* cls) {
  s->class_ = cls;
  // Taken before the move below, after which `s` is empty and the object owns the script.
  Script* raw = s.get();
  o.attach(std::move(s), cls ? cls->component_type() : 0);
  if (o.active_in_hierarchy_) {
    if (!o.loaded_) return;  // the object's own activation (under way) will load it
    // Set before the handler runs, so an activation triggered from within on_load doesn't load the
    // script a second time.
    raw->load_called_ = true;
    guarded(raw, "on_load", [&] { raw->on_load(); });
    activate_script(raw);
  }
  // Otherwise it loads when the object becomes active.
}

void World::on_activated(GameObject* o) {
  // Set first, so a script attached by one of the handlers below loads at once in attach_script().
  // The loops then pass over it by its flags, and they use indices because the vector may grow
  // under them.
  o->loaded_ = true;
  for (auto& c : o->components_)
    if (!dynamic_cast<Script*>(c.get())) c->on_activate();
  // Load handlers of this object's scripts run before their enable handlers;
  // each script loads once, on the first activation it is there for (a script
  // added while the object was inactive loads now).
  for (std::size_t i = 0; i < o->scripts_.size(); ++i) {
    Script* s = o->scripts_[i];
    if (s->load_called_) continue;
    s->load_called_ = true;
    guarded(s, "on_load", [&] { s->on_load(); });
    if (!o->active_in_hierarchy_) return;  // a load handler deactivated it
  }
  for (std::size_t i = 0; i < o->scripts_.size(); ++i) {
    // Checked on every round, since an enable handler may deactivate the object; the remaining
    // scripts then wait for the next activation.
    if (!o->active_in_hierarchy_) return;
    activate_script(o->scripts_[i]);
  }
}

void World::on_deactivated(GameObject* o) {
  // Disable handlers run for the whole object before its routines are stopped, so a routine
  // started in on_disable is stopped as well.
  for (Script* s : o->scripts_) deactivate_script(s);
  for (Script* s : o->scripts_) scheduler_.stop_owned_by(s);
  for (auto& c : o->components_)
    if (!dynamic_cast<Script*>(c.get())) c->on_deactivate();
  if (pressed_ == o) pressed_.reset();
}

// enable_called_ records that on_enable has run without its on_disable, which keeps the two
// handlers paired. Calling this again, or for a disabled script or inactive object, does nothing.
void World::activate_script(Script* s) {
  if (!s->enabled_ || s->enable_called_ || !s->object().active_in_hierarchy_) return;
  s->enable_called_ = true;
  if (s->wants_update_) updates_.add(s, s->update_slot_);
  if (s->wants_late_update_) late_updates_.add(s, s->late_slot_);
  guarded(s, "on_enable", [&] { s->on_enable(); });
  // Queued even if on_enable has just disabled the script; run_starts() drops such an entry.
  // started_ is not reset on disable, so on_start runs once in a script's life.
  if (!s->started_) queue_start(s);
}

void World::deactivate_script(Script* s) {
  if (!s->enable_called_) return;
  // Cleared before on_disable, so a nested deactivation from that handler returns at once.
  s->enable_called_ = false;
  updates_.remove(s->update_slot_);
  late_updates_.remove(s->late_slot_);
  guarded(s, "on_disable", [&] { s->on_disable(); });
}

void World::queue_start(Script* s) {
  // Enabling, disabling and enabling again before the start step leaves one entry in the queue,
  // not two.
  if (s->queued_for_start_) return;
  s->queued_for_start_ = true;
  start_queue_.push_back(s);
}

// ---------------------------------------------------------------- messages

bool World::send_message(GameObject* target, const std::string& method, const Value& arg, bool require_receiver) {
  bool delivered = false;
  if (target && !target->destroyed_ && target->active_in_hierarchy_) {
    // Copy: a message may add or remove scripts.
    for (std::size_t i = 0; i < target->scripts_.size(); ++i) {
      Script* s = target->scripts_[i];
      const ScriptClassBase* cls = s->class_;
      // There is no test of enabled_ here: a disabled script still receives messages, unlike in
      // invoke(). A script attached without a class can't receive them.
      if (!cls || !cls->has_message(method)) continue;
      // Counts as delivered once a script has the method, whatever happens in the call.
      delivered = true;
      guarded(s, method.c_str(), [&] { cls->call(*s, method, arg); });
      if (target->destroyed_) break;
    }
  }
  if (!delivered && require_receiver) {
    log().error("message.no_receiver", "message \"" + method + "\" to \"" +
                                           (target ? target->path() : std::string("(none)")) + "\" has no receiver");
  }
  return delivered;
}

bool World::send_message(const std::string& object_name, const std::string& method, const Value& arg,
                         bool require_receiver) {
  // find() sees active objects only and accepts a path as well as a name.
  GameObject* o = find(object_name);
  if (!o) {
    if (require_receiver)
      log().error("message.no_receiver", "message \"" + method + "\": no active object \"" + object_name + "\"");
    return false;
  }
  return send_message(o, method, arg, require_receiver);
}

bool World::invoke(GameObject* target, Handler h, bool optional) {
  bool handled = false;
  if (target && !target->destroyed_ && target->active_in_hierarchy_) {
    for (std::size_t i = 0; i < target->scripts_.size(); ++i) {
      Script* s = target->scripts_[i];
      if (!s->enabled_) continue;
      // Reset before each call. A handler that leaves the flag false counts as having handled the
      // input, and one such script is enough for the whole object.
      s->unhandled_ = false;
      guarded(s, "touch handler", [&] {
        switch (h) {
          case Handler::press: s->on_press(); break;
          case Handler::release: s->on_release(); break;
          case Handler::drag: s->on_drag(); break;
          case Handler::hover: s->on_hover(); break;
        }
      });
      if (!s->unhandled_) handled = true;
      if (target->destroyed_) break;
    }
  }
  if (!handled && !optional) {
    // Indexed by the value of `h`, so the order must match the enumerators of Handler.
    static const char* names[] = {"press", "release", "drag", "hover"};
    log().warning("handler.none", std::string("no ") + names[static_cast<int>(h)] + " handler on \"" +
                                      (target ? target->path() : std::string("(none)")) + "\"");
  }
  return handled;
}

// ---------------------------------------------------------------- the frame

Camera* World::main_camera() const {
  // An enabled camera on an active object of this name wins whatever its depth.
  if (GameObject* o = find("Main Camera"))
    if (Camera* c = o->get<Camera>(); c && c->enabled()) return c;
  // Otherwise the enabled camera with the lowest depth is used, and on a tie the first in the
  // list: depths 2, 0, 0 give the second camera. Null when none is enabled.
  Camera* best = nullptr;
  for (Camera* c : cameras_.items())
    if (c->enabled() && (!best || c->depth < best->depth)) best = c;
  return best;
}

// Host callbacks and web answers come in first, so a routine waiting for a request can resume in
// step 5 of the same frame. Destroys come last, so pointers taken during the steps before stay
// valid until then.
void World::frame(float dt) {
  current_ = this;
  // 1. input
  time_.frame += 1;
  time_.unscaled_delta = dt;
  time_.real_time += dt;
  // With dt 0.02 and a scale of 0.5, game time advances by 0.01 while real time advances by 0.02.
  time_.delta = dt * time_.time_scale;
  time_.time += time_.delta;
  // Input is given real time, so it keeps its pace while game time is slowed or stopped.
  input_.begin_frame(time_.real_time);
  deliver_host_callbacks();
  web_.pump();
  scenes_->step();
  if (CameraDevices* cams = services_.cameras) (void)cams;
  // 2. start
  run_starts();
  // 3. pointer and trigger volumes
  run_pointer();
  run_triggers();
  // 4. update
  run_updates();
  // 5. routines
  scheduler_.run_due();
  // 6. animation, particles, audio
  run_animation();
  // 7. late update
  run_late_updates();
  // 8. draw
  run_draw();
  // 9. end of frame
  scheduler_.run_end_of_frame();
  // 10. deferred destroys
  run_destroys();
}

void World::deliver_host_callbacks() {
  if (!services_.host) return;
  for (HostCallback& cb : services_.host->poll()) {
    // Emitted before the lookup, so a callback that finds no object still appears among the
    // events.
    emit("host_callback", nullptr, {{"target", cb.object}, {"method", cb.method}, {"arg", cb.arg}});
    GameObject* o = find(cb.object);
    if (!o) {
      log().error("host.no_receiver", "host callback " + cb.method + ": no active object \"" + cb.object + "\"");
      continue;
    }
    send_message(o, cb.method, Value{cb.arg}, true);
  }
}

void World::run_starts() {
  // Starts may enable further scripts; those start in the same step.
  for (int round = 0; round < 16 && !start_queue_.empty(); ++round) {
    std::vector<Script*> batch;
    // Swapped out so that queue_start(), called from a start handler, fills a fresh queue instead
    // of changing the one being walked. Those entries form the next round; after 16 rounds the
    // rest waits for the next frame.
    batch.swap(start_queue_);
    for (Script* s : batch) {
      // Cleared before the checks, so a script skipped here can be queued again when it is next
      // enabled.
      s->queued_for_start_ = false;
      if (s->started_) continue;
      if (!s->enable_called_) continue;  // disabled again before starting: starts when re-enabled
      s->started_ = true;
      guarded(s, "on_start", [&] { s->on_start(); });
    }
  }
}

void World::run_updates() {
  updates_.each([&](Script* s) {
    // A script enabled after this frame's start step is already in the list but not started, so
    // its first update comes after on_start in a later frame.
    if (!s->started_) return;
    guarded(s, "update", [&] { s->update(); });
    // A script that no longer wants updates leaves the list here, from inside the walk, so each()
    // has to tolerate removal by its callback. activate_script() adds it again only if the flag is
    // set by then.
    if (!s->wants_update_) updates_.remove(s->update_slot_);
  });
}

void World::run_late_updates() {
  late_updates_.each([&](Script* s) {
    if (!s->started_) return;
    guarded(s, "late_update", [&] { s->late_update(); });
    if (!s->wants_late_update_) late_updates_.remove(s->late_slot_);
  });
}

void World::run_animation() {
  // Scaled time: at scale 0 these are still called, with a step of 0.
  float dt = time_.delta;
  anim_players_.each([&](AnimationPlayer* p) {
    if (p->enabled()) p->advance(dt);
  });
  animators_.each([&](Animator* a) {
    if (a->enabled()) a->advance(dt);
  });
  particles_.each([&](ParticleEmitter* p) { p->advance(dt); });
  audio_sources_.each([&](AudioSource* a) { a->advance(dt); });
}

void World::run_draw() {
  // Cameras in depth order; their objects' scripts get the camera hooks.
  for (Camera* c : cameras_.items()) {
    if (!c->enabled()) continue;
    // Two passes, so every pre-cull hook on this camera's object runs before its first pre-render
    // hook. enable_called_ limits them to scripts that have been through on_enable.
    for (Script* s : c->object().scripts_)
      if (s->enable_called_) guarded(s, "on_pre_cull", [&] { s->on_pre_cull(*c); });
    for (Script* s : c->object().scripts_)
      if (s->enable_called_) guarded(s, "on_pre_render", [&] { s->on_pre_render(*c); });
  }
  // Without a draw function the camera hooks still run.
  if (draw_) draw_(*this);
  for (Camera* c : cameras_.items()) {
    // Tested again, so a camera disabled by a hook or during the draw gets no post-render call.
    if (!c->enabled()) continue;
    for (Script* s : c->object().scripts_)
      if (s->enable_called_) guarded(s, "on_post_render", [&] { s->on_post_render(*c); });
  }
}

void World::run_destroys() {
  // Destroy handlers may destroy more; repeat until the queue is empty.
  while (!destroy_queue_.empty()) {
    std::vector<ObjectId> batch;
    // destroy() called from a handler appends to the emptied queue, not to the batch being walked,
    // and the outer loop picks it up.
    batch.swap(destroy_queue_);
    // Ids, not pointers: destroying a parent frees the children queued after it.
    for (ObjectId id : batch)
      if (GameObject* o = resolve(id)) really_destroy(o);
  }
}

}  // namespace scene
