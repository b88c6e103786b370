// world_clone.cpp: World::instantiate of a live object: a copy of the object
// and its subtree, built inactive and activated once complete (world.h says
// what is copied).
#include <unordered_map>

#include "scene/animation.h"
#include "scene/animator.h"
#include "scene/audio_source.h"
#include "scene/camera.h"
#include "scene/collider.h"
#include "scene/log.h"
#include "scene/particle_emitter.h"
#include "scene/script.h"
#include "scene/sprite_renderer.h"
#include "scene/ui.h"
#include "scene/world.h"

namespace scene {

namespace {

// Original object -> its copy.
using CopyMap = std::unordered_map<const GameObject*, GameObject*>;

// A reference into the copied subtree points at the copy; others stay.
Ref remap(const Ref& r, const CopyMap& map) {
  auto it = map.find(r.get());
  return it == map.end() ? r : Ref(it->second);
}

std::vector<UiCall> remap(std::vector<UiCall> calls, const CopyMap& map) {
  for (UiCall& c : calls) c.target = remap(c.target, map);
  return calls;
}

template <class T>
const T* kind(const Component& c) {
  return c.type() == type_id<T>() ? static_cast<const T*>(&c) : nullptr;
}

void copy_graphic(const Graphic& from, Graphic& to) {
  to.color = from.color;
  to.raycast_target = from.raycast_target;
}

// Adds to `to` a component of the kind of `c` with its settings; false for a
// kind this file does not know.
bool copy_component(World& w, const Component& c, GameObject& to, const CopyMap& map) {
  Component* made = nullptr;
  if (auto* f = kind<Collider2D>(c)) {
    auto& t = to.add<Collider2D>();
    t.shape = f->shape;
    t.offset = f->offset;
    t.size = f->size;
    t.radius = f->radius;
    t.is_trigger = f->is_trigger;
    t.detects_triggers = f->detects_triggers;
    made = &t;
  } else if (auto* f = kind<SpriteRenderer>(c)) {
    auto& t = to.add<SpriteRenderer>();
    t.sprite = f->sprite;
    t.color = f->color;
    t.flip_x = f->flip_x;
    t.flip_y = f->flip_y;
    t.sorting_order = f->sorting_order;
    t.order = w.next_order();
    made = &t;
  } else if (auto* f = kind<AnimationPlayer>(c)) {
    auto& t = to.add<AnimationPlayer>();
    for (const AnimState& s : f->states()) {
      t.add_clip(s.clip, s.name);
      if (AnimState* n = t.state(s.name)) {
        n->speed = s.speed;
        n->wrap = s.wrap;
      }
    }
    t.default_clip = f->default_clip;
    t.play_automatically = f->play_automatically;
    made = &t;
  } else if (auto* f = kind<Animator>(c)) {
    auto& t = to.add<Animator>();
    t.copy_setup(*f);
    made = &t;
  } else if (auto* f = kind<AudioSource>(c)) {
    auto& t = to.add<AudioSource>();
    t.clip = f->clip;
    t.volume = f->volume;
    t.level = f->level;
    t.loop = f->loop;
    t.play_on_awake = f->play_on_awake;
    t.output = f->output;
    t.set_pitch(f->pitch());
    made = &t;
  } else if (auto* f = kind<ParticleEmitter>(c)) {
    auto& t = to.add<ParticleEmitter>();
    t.sprite = f->sprite;
    t.color = f->color;
    t.start_lifetime = f->start_lifetime;
    t.start_speed = f->start_speed;
    t.start_size = f->start_size;
    t.size_over_life = f->size_over_life;
    t.fade_out = f->fade_out;
    t.spread_degrees = f->spread_degrees;
    t.gravity = f->gravity;
    t.rotation_range = f->rotation_range;
    t.spin_range = f->spin_range;
    t.emission_rate = f->emission_rate;
    t.duration = f->duration;
    t.looping = f->looping;
    t.play_on_awake = f->play_on_awake;
    t.local_space = f->local_space;
    t.max_particles = f->max_particles;
    made = &t;
  } else if (auto* f = kind<Camera>(c)) {
    auto& t = to.add<Camera>();
    t.orthographic_size = f->orthographic_size;
    t.near_clip = f->near_clip;
    t.far_clip = f->far_clip;
    t.background = f->background;
    t.depth = f->depth;
    t.invert_culling = f->invert_culling;
    if (f->has_projection_override()) t.set_projection(f->projection());
    made = &t;
  } else if (auto* f = kind<Light>(c)) {
    auto& t = to.add<Light>();
    t.color = f->color;
    t.intensity = f->intensity;
    made = &t;
  } else if (auto* f = kind<Canvas>(c)) {
    auto& t = to.add<Canvas>();
    t.reference_resolution = f->reference_resolution;
    t.match = f->match;
    t.sort_order = f->sort_order;
    made = &t;
  } else if (auto* f = kind<UiImage>(c)) {
    auto& t = to.add<UiImage>();
    copy_graphic(*f, t);
    t.sprite = f->sprite;
    t.fill_method = f->fill_method;
    t.fill_amount = f->fill_amount;
    t.preserve_aspect = f->preserve_aspect;
    made = &t;
  } else if (auto* f = kind<Text>(c)) {
    auto& t = to.add<Text>();
    copy_graphic(*f, t);
    t.set_text(f->text());
    t.font_size = f->font_size;
    t.align = f->align;
    made = &t;
  } else if (auto* f = kind<Graphic>(c)) {
    auto& t = to.add<Graphic>();
    copy_graphic(*f, t);
    made = &t;
  } else if (auto* f = kind<Button>(c)) {
    auto& t = to.add<Button>();
    t.interactable = f->interactable;
    t.on_click = remap(f->on_click, map);
    made = &t;
  } else if (auto* f = kind<Toggle>(c)) {
    auto& t = to.add<Toggle>();
    t.interactable = f->interactable;
    t.graphic = remap(f->graphic, map);
    t.on_value_changed = remap(f->on_value_changed, map);
    t.set_on(f->is_on(), false);
    made = &t;
  } else if (auto* f = kind<Slider>(c)) {
    auto& t = to.add<Slider>();
    t.interactable = f->interactable;
    t.min_value = f->min_value;
    t.max_value = f->max_value;
    t.whole_numbers = f->whole_numbers;
    t.fill = remap(f->fill, map);
    t.handle = remap(f->handle, map);
    t.on_value_changed = remap(f->on_value_changed, map);
    t.set_value(f->value(), false);
    made = &t;
  } else if (auto* f = kind<Selectable>(c)) {
    auto& t = to.add<Selectable>();
    t.interactable = f->interactable;
    made = &t;
  } else if (auto* f = kind<EventTrigger>(c)) {
    auto& t = to.add<EventTrigger>();
    for (const EventTrigger::Entry& e : f->entries) t.entries.push_back({e.kind, remap(e.calls, map)});
    made = &t;
  }
  if (!made) return false;
  made->set_enabled(c.enabled());
  return true;
}

void collect(const GameObject& o, std::vector<const GameObject*>& out) {
  if (o.destroyed()) return;
  out.push_back(&o);
  for (const GameObject* c : o.children()) collect(*c, out);
}

}  // namespace

GameObject& World::instantiate(const GameObject& original, GameObject* parent) {
  // The subtree, parents before children, taken before anything is made: the
  // copy may be placed inside the original's own subtree.
  std::vector<const GameObject*> nodes;
  collect(original, nodes);
  CopyMap map;
  GameObject* root = nullptr;
  for (const GameObject* n : nodes) {
    const bool is_root = n == &original;
    GameObject& o = create(is_root ? n->name() + "(Clone)" : n->name(), is_root ? parent : map.at(n->parent()));
    // The root waits inactive until the whole copy is built.
    o.set_active(is_root ? false : n->active_self());
    o.set_tag(n->tag());
    o.set_local_position(n->local_position());
    o.set_local_rotation(n->local_rotation());
    o.set_local_scale(n->local_scale());
    if (const RectLayout* r = n->rect()) o.make_rect() = *r;
    map[n] = &o;
    if (is_root) root = &o;
  }
  if (!parent) {
    root->set_position(original.position());
    root->set_rotation(original.rotation());
  }
  for (const GameObject* n : nodes) {
    GameObject& o = *map.at(n);
    for (const auto& c : n->components()) {
      if (auto* s = dynamic_cast<const Script*>(c.get())) {
        const ScriptClassBase* cls = s->script_class();
        if (!cls) {
          log().warning("clone.unknown_script", "copy of \"" + n->path() + "\": a script without a class is left out");
          continue;
        }
        std::unique_ptr<Script> fresh = cls->create();
        fresh->enabled_ = s->enabled();
        attach_script(o, std::move(fresh), cls);
      } else if (!copy_component(*this, *c, o, map)) {
        log().warning("clone.unknown_component",
                      "copy of \"" + n->path() + "\": a component of a kind that cannot be copied is left out");
      }
    }
  }
  if (original.active_self()) root->set_active(true);
  emit("created", root);
  return *root;
}

}  // namespace scene
