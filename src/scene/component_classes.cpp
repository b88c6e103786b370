// component_classes.cpp: the description of every engine component kind: its
// name in files and its settings, from which the asset loader and the copy of
// live objects work (component_class.h). docs/assets.md lists the same keys.
#include <algorithm>

#include "scene/animation.h"
#include "scene/animator.h"
#include "scene/audio_source.h"
#include "scene/camera.h"
#include "scene/collider.h"
#include "scene/component_class.h"
#include "scene/particle_emitter.h"
#include "scene/sprite_renderer.h"
#include "scene/ui.h"
#include "scene/world.h"

namespace scene {

namespace {

// Builds the table of engine component kinds once and finds a kind in it by file name or by type
// id. Each describe() overload fills in one kind's settings and hooks; make<T>() creates the empty
// description and passes it to the matching overload, and Registry stores the results in a fixed
// order. Reading, copying and showing a component later run the entries registered here, so a
// setting left out of its describe() is neither read from files nor kept by a copy. give_order is
// a hook for kinds that need a creation number from their world.
template <class T>
void give_order(T& t) {
  // world() goes through the owning object, so the component must already be attached;
  // ComponentClass::make adds it before running the hooks.
  t.order = t.world().next_order();
}

void describe(ComponentClass<SpriteRenderer>& c) {
  // As an on_add hook this also runs for copies, so a copied sprite gets a new creation number
  // instead of sharing the original's. That number is separate from the "order" key below, which
  // sets sorting_order.
  c.on_add(give_order<SpriteRenderer>);
  c.field("sprite", &SpriteRenderer::sprite);
  c.field("color", &SpriteRenderer::color);
  c.field("flip_x", &SpriteRenderer::flip_x);
  c.field("flip_y", &SpriteRenderer::flip_y);
  c.field("order", &SpriteRenderer::sorting_order);
}

void describe(ComponentClass<AudioSource>& c) {
  c.field("clip", &AudioSource::clip);
  c.field("volume", &AudioSource::volume, Limit::in(0, 1));
  c.field("level", &AudioSource::level, Limit::in(0, 1));
  // Goes through set_pitch for both reading and copying, so the member is not written behind the
  // setter's back.
  c.field("pitch", &AudioSource::pitch, &AudioSource::set_pitch);
  c.field("loop", &AudioSource::loop);
  c.field("play_on_awake", &AudioSource::play_on_awake);
  c.field("output", &AudioSource::output);
}

// Each entry here is optional in a file: a missing key leaves the emitter's own initial value in
// place.
void describe(ComponentClass<ParticleEmitter>& c) {
  using P = ParticleEmitter;
  c.field("sprite", &P::sprite);
  c.field("color", &P::color);
  c.field("start_lifetime", &P::start_lifetime);
  c.field("start_speed", &P::start_speed);
  c.field("speed_range", &P::speed_range, Limit::in(0, 1));
  c.field("start_size", &P::start_size);
  c.field("size_over_life", &P::size_over_life);
  c.field("fade_out", &P::fade_out);
  c.field("spread_degrees", &P::spread_degrees);
  c.field("gravity", &P::gravity);
  c.field("drag", &P::drag, Limit::at_least_value(0));
  c.field("rotation_range", &P::rotation_range);
  c.field("spin_range", &P::spin_range);
  c.field("emission_rate", &P::emission_rate);
  c.field("duration", &P::duration);
  c.field("looping", &P::looping);
  c.field("play_on_awake", &P::play_on_awake);
  c.field("local_space", &P::local_space);
  c.field("max_particles", &P::max_particles, Limit::at_least_value(1));
}

// The clips (with their states' speed and wrap, which code may change), the
// default clip and whether it plays by itself; read together because each
// checks the others.
void describe(ComponentClass<AnimationPlayer>& c) {
  c.custom(
      {"clips", "default_clip", "play_automatically"}, "clips",
      [](SettingReader& r, AnimationPlayer* t) {
        // Read without a has() test, unlike the two keys below, and first, because the default
        // clip's name is looked up in this list.
        auto clips = r.read_clips("clips");
        std::string def;
        bool autoplay = false;
        if (r.has("default_clip")) {
          def = r.read_name_or_null("default_clip");
          // Compares with the clips' own names. An empty or null default means there is none, so
          // it passes even though nothing matches.
          bool known =
              std::any_of(clips.begin(), clips.end(), [&](const AnimationClipPtr& p) { return p->name == def; });
          if (!def.empty() && !known) r.fail("\"default_clip\": no clip named \"" + def + "\" in \"clips\"");
        }
        if (r.has("play_automatically")) autoplay = r.read_bool("play_automatically");
        // Needs `def` to be settled already: true together with a null or missing "default_clip"
        // is refused.
        if (autoplay && def.empty()) r.fail("\"play_automatically\" needs a \"default_clip\"");
        // Every check stands above this return, so a check-only pass finds the same errors as a
        // build, and a refused file leaves the player untouched.
        if (!t) return;
        for (auto& clip : clips) t->add_clip(clip);
        t->default_clip = def;
        t->play_automatically = autoplay;
      },
      [](const AnimationPlayer& f, AnimationPlayer& t, const CopyMap&) {
        for (const AnimState& s : f.states()) {
          // Adds the clip under the state's name, which need not be the clip's own, then looks the
          // new state up by that name to carry over speed and wrap.
          t.add_clip(s.clip, s.name);
          if (AnimState* n = t.state(s.name)) {
            n->speed = s.speed;
            n->wrap = s.wrap;
          }
        }
        t.default_clip = f.default_clip;
        t.play_automatically = f.play_automatically;
      },
      [](const AnimationPlayer& t) {
        std::string out;
        for (const AnimState& s : t.states())
          out += s.name + "=" + show_value(s.clip) + " speed " + show_value(s.speed) + " wrap " +
                 std::to_string(static_cast<int>(s.wrap)) + "; ";
        return out + "default " + t.default_clip + (t.play_automatically ? ", plays by itself" : "");
      });
}

void describe(ComponentClass<Animator>& c) {
  // The reader gets the animator even when it is null, so the graph can be checked without a
  // component. Copying and showing are left to Animator itself, which keeps the graph's parts
  // together.
  c.custom(
      {"clips", "states", "parameters", "transitions", "default_state"}, "graph",
      [](SettingReader& r, Animator* t) { r.read_animator_graph(t); },
      [](const Animator& f, Animator& t, const CopyMap&) { t.copy_setup(f); },
      [](const Animator& t) { return t.setup_text(); });
  c.field("speed", &Animator::speed);
}

void describe(ComponentClass<Collider2D>& c) {
  // The shape does not decide which other keys count: size and radius are both read and copied for
  // a box as well as a circle.
  c.field("shape", &Collider2D::shape, {{"box", Collider2D::Shape::box}, {"circle", Collider2D::Shape::circle}});
  c.field("offset", &Collider2D::offset);
  // The limit covers both parts: (0, 2) is accepted, (-1, 2) is refused.
  c.field("size", &Collider2D::size, Limit{Limit::not_negative});
  c.field("radius", &Collider2D::radius, Limit{Limit::not_negative});
  c.field("is_trigger", &Collider2D::is_trigger);
  c.field("detects_triggers", &Collider2D::detects_triggers);
}

void describe(ComponentClass<Camera>& c) {
  c.field("size", &Camera::orthographic_size, Limit{Limit::above_zero});
  c.field("background", &Camera::background);
  c.field("depth", &Camera::depth);
  c.field("near", &Camera::near_clip);
  c.field("far", &Camera::far_clip);
  // The mirrored view's settings, made by code.
  c.copied("invert_culling", &Camera::invert_culling);
  c.copied(
      "projection",
      [](const Camera& f, Camera& t, const CopyMap&) {
        // Copied only when the source has an override. Setting it regardless would turn a
        // projection the camera works out itself into a fixed one on the copy.
        if (f.has_projection_override()) t.set_projection(f.projection());
      },
      [](const Camera& t) {
        if (!t.has_projection_override()) return std::string("none");
        std::string out;
        for (float v : t.projection().m) out += show_value(v) + " ";
        return out;
      });
}

void describe(ComponentClass<Light>& c) {
  c.field("color", &Light::color);
  c.field("intensity", &Light::intensity);
}

void describe(ComponentClass<Canvas>& c) {
  // Both parts must be above zero, so (1920, 0) is refused.
  c.field("reference_resolution", &Canvas::reference_resolution, Limit{Limit::above_zero});
  c.field("match", &Canvas::match, Limit::in(0, 1));
  c.field("expand", &Canvas::expand);
  c.field("sort_order", &Canvas::sort_order);
}

// A UI graphic read from a file is given its creation order at once; a copy
// takes one when it first becomes active (Graphic::on_activate).
void describe(ComponentClass<UiImage>& c) {
  c.on_build(give_order<UiImage>);
  c.field("sprite", &UiImage::sprite);
  c.field("color", &UiImage::color);
  // This table serves reading and showing alike. A Fill value missing from it could not be named
  // in a file and would show as "?".
  c.field("fill_method", &UiImage::fill_method,
          {{"none", UiImage::Fill::none},
           {"horizontal", UiImage::Fill::horizontal},
           {"vertical", UiImage::Fill::vertical},
           {"radial", UiImage::Fill::radial}});
  c.field("fill_amount", &UiImage::fill_amount, Limit::in(0, 1));
  c.field("raycast_target", &UiImage::raycast_target);
  c.field("preserve_aspect", &UiImage::preserve_aspect);
}

void describe(ComponentClass<Text>& c) {
  c.on_build(give_order<Text>);
  // Uses set_text for files and copies alike, so a text set this way takes the same path as one
  // set by code.
  c.field("text", &Text::text, &Text::set_text);
  c.field("font_size", &Text::font_size, Limit{Limit::above_zero});
  c.field("color", &Text::color);
  c.field("align", &Text::align,
          {{"left", Text::Align::left}, {"center", Text::Align::center}, {"right", Text::Align::right}});
  c.field("wrap", &Text::wrap);
  c.field("raycast_target", &Text::raycast_target);
}

void describe(ComponentClass<Button>& c) {
  c.field("interactable", &Button::interactable);
  c.field("on_click", &Button::on_click);
}

void describe(ComponentClass<Toggle>& c) {
  c.field("interactable", &Toggle::interactable);
  // Set last, so the graphic follows the state from the start (without
  // calling the bindings).
  c.custom(
      {"is_on"}, "is_on",
      [](SettingReader& r, Toggle* t) {
        // A missing key counts as false rather than keeping the toggle's own start state, since
        // this function runs either way.
        bool on = r.has("is_on") && r.read_bool("is_on");
        if (t) t->set_on(on, false);
      },
      [](const Toggle& f, Toggle& t, const CopyMap&) { t.set_on(f.is_on(), false); },
      [](const Toggle& t) { return show_value(t.is_on()); }, true);
  // Listed after "is_on" but read and copied before it, because that entry is late; set_on
  // therefore finds the graphic already assigned.
  c.field("graphic", &Toggle::graphic);
  c.field("on_value_changed", &Toggle::on_value_changed);
}

void describe(ComponentClass<Slider>& c) {
  c.field("interactable", &Slider::interactable);
  // The range and the value, set last: the value lays out the fill and the handle.
  c.custom(
      {"min", "max", "value"}, "range",
      [](SettingReader& r, Slider* t) {
        // These stand in for missing keys, and the range is checked with them: a file giving only
        // "max": -1 is refused because 0 is above -1.
        float lo = 0, hi = 1;
        if (r.has("min")) lo = r.read_float("min");
        if (r.has("max")) hi = r.read_float("max");
        if (lo > hi) r.fail("\"min\" is above \"max\"");
        // Without a "value" key the slider starts at its minimum: min 2 and max 10 give 2.
        float value = lo;
        if (r.has("value")) {
          value = r.read_float("value");
          if (value < lo || value > hi) r.fail("\"value\" " + r.dump("value") + " is outside min..max");
        }
        if (!t) return;
        t->min_value = lo;
        t->max_value = hi;
        // A value equal to the slider's start value would not lay out the
        // fill and handle; nudge it so set_value does.
        if (value == t->value()) t->set_value(value == hi ? lo : hi, false);
        t->set_value(value, false);
      },
      [](const Slider& f, Slider& t, const CopyMap&) {
        t.min_value = f.min_value;
        t.max_value = f.max_value;
        t.set_value(f.value(), false);
      },
      [](const Slider& t) {
        return show_value(t.min_value) + ".." + show_value(t.max_value) + " at " + show_value(t.value());
      },
      true);
  // This and the fill and handle below are in place before the late range entry calls set_value,
  // which depends on them for the layout.
  c.field("whole_numbers", &Slider::whole_numbers);
  c.field("fill", &Slider::fill);
  c.field("handle", &Slider::handle);
  c.field("on_value_changed", &Slider::on_value_changed);
}

void describe(ComponentClass<EventTrigger>& c) {
  c.custom(
      {"entries"}, "entries",
      [](SettingReader& r, EventTrigger* t) {
        // Without the key the trigger's list stays as it was made; with it, the whole list is
        // replaced.
        if (!r.has("entries")) return;
        auto entries = r.read_trigger_entries("entries");
        if (t) t->entries = std::move(entries);
      },
      [](const EventTrigger& f, EventTrigger& t, const CopyMap& map) {
        // The calls are remapped entry by entry, so a trigger that acts on an object inside the
        // copied subtree acts on that object's copy, while the event kind stays the same.
        for (const EventTrigger::Entry& e : f.entries) t.entries.push_back({e.kind, remap(e.calls, map)});
      },
      [](const EventTrigger& t) {
        std::string out;
        for (const EventTrigger::Entry& e : t.entries)
          out += std::to_string(static_cast<int>(e.kind)) + ": " + show_value(e.calls, t) + "; ";
        return out;
      });
}

// Kinds that code makes (bases of the kinds above); a copy keeps them.
void describe(ComponentClass<Graphic>& c) {
  c.field("color", &Graphic::color);
  c.field("raycast_target", &Graphic::raycast_target);
}

void describe(ComponentClass<Selectable>& c) { c.field("interactable", &Selectable::interactable); }

// Overload resolution on ComponentClass<T> picks the description, so a kind without its own
// describe() does not compile. A new kind needs both that overload and a line in Registry.
template <class T>
std::unique_ptr<ComponentClassBase> make(const char* name) {
  auto c = std::make_unique<ComponentClass<T>>(name);
  describe(*c);
  return c;
}

// `owned` keeps the descriptions alive and `all` offers them as plain pointers in the same order.
// The pointers stay valid for the registry's whole life, since each description has its own
// allocation and nothing is removed.
struct Registry {
  std::vector<std::unique_ptr<ComponentClassBase>> owned;
  std::vector<const ComponentClassBase*> all;
  Registry() {
    owned.push_back(make<SpriteRenderer>("SpriteRenderer"));
    owned.push_back(make<AudioSource>("AudioSource"));
    owned.push_back(make<ParticleEmitter>("ParticleEmitter"));
    owned.push_back(make<AnimationPlayer>("AnimationPlayer"));
    owned.push_back(make<Animator>("Animator"));
    owned.push_back(make<Collider2D>("Collider2D"));
    owned.push_back(make<Camera>("Camera"));
    owned.push_back(make<Light>("Light"));
    owned.push_back(make<Canvas>("Canvas"));
    owned.push_back(make<UiImage>("Image"));
    owned.push_back(make<Text>("Text"));
    owned.push_back(make<Button>("Button"));
    owned.push_back(make<Toggle>("Toggle"));
    owned.push_back(make<Slider>("Slider"));
    owned.push_back(make<EventTrigger>("EventTrigger"));
    // Kinds with no file name; they are still found by type id, which is what copying a live
    // component needs.
    owned.push_back(make<Graphic>(""));
    owned.push_back(make<Selectable>(""));
    for (const auto& c : owned) all.push_back(c.get());
  }
};

const Registry& registry() {
  // Built on the first call, so code that runs during static initialization can already use the
  // table.
  static const Registry r;
  return r;
}

}  // namespace

const std::vector<const ComponentClassBase*>& component_classes() { return registry().all; }

const ComponentClassBase* component_class(const std::string& name) {
  // Without this test an empty name would match Graphic, the first of the kinds registered with
  // "".
  if (name.empty()) return nullptr;
  for (const ComponentClassBase* c : component_classes())
    if (c->name() == name) return c;
  return nullptr;
}

const ComponentClassBase* component_class_of(const Component& c) {
  // Type ids are compared for equality, with no regard to base classes, so the entry for Graphic
  // does not stand in for a kind derived from it.
  for (const ComponentClassBase* k : component_classes())
    if (k->type() == c.type()) return k;
  return nullptr;
}

}  // namespace scene
