// _toolScript_ButtonsReflection.cpp: what an action button passes to its
// weapon part.
#include "stage/_toolScript_ButtonsReflection.h"

#include <array>
#include <cstring>

#include "scene/object.h"
#include "scene/world.h"
#include "stage/_toolScript.h"
#include "stage/main_init.h"

namespace gb {

namespace {

using Handler = scene::World::Handler;

// One thing a button does with its part.
struct Action {
  enum Kind { nothing, hover, press, release, message } kind = nothing;
  const char* method = nullptr;  // for `message`
};

constexpr Action kHover{Action::hover};
constexpr Action kPress{Action::press};
constexpr Action kRelease{Action::release};
constexpr Action kNothing{Action::nothing};
// Only the pointer is kept, so the name must live as long as the tables; string literals do.
constexpr Action msg(const char* m) { return {Action::message, m}; }

struct Dispatch {
  Action on_press, on_release;
};

// Buttons 1..9 of an ordinary weapon and of one that is not.
constexpr std::array<Dispatch, 9> kOrdinary = {{
    {kHover, kRelease},
    {kPress, kRelease},
    {kPress, kRelease},
    {kPress, kRelease},
    {kPress, kRelease},
    {kPress, kRelease},
    {kPress, kRelease},
    {kPress, kRelease},
    {kPress, kRelease},
}};
constexpr std::array<Dispatch, 9> kNotOrdinary = {{
    {kHover, kRelease},
    {msg("ReloadBack"), msg("ReloadFwd")},
    {msg("LockState"), kRelease},
    {msg("SarzerF"), kRelease},
    {msg("DodajMetak"), msg("PrstGore")},
    {msg("DodajMoon"), msg("PrstGore")},
    {msg("StaviKapislu"), kNothing},
    {msg("DodajBarut"), kNothing},
    {kPress, kRelease},
}};

// Hover and messages demand a receiver, while press and release tolerate a part without the
// handler. A kind of nothing leaves the part untouched.
void run(scene::World& w, scene::GameObject& part, const Action& a) {
  switch (a.kind) {
    case Action::nothing: break;
    case Action::hover: w.invoke(&part, Handler::hover, /*optional=*/false); break;
    case Action::press: w.invoke(&part, Handler::press, /*optional=*/true); break;
    case Action::release: w.invoke(&part, Handler::release, /*optional=*/true); break;
    case Action::message: w.send_message(&part, a.method, {}, /*require_receiver=*/true); break;
  }
}

// The table is chosen at each touch rather than at binding, so a change of obicnaOruzja takes
// effect at once. Button 2 reads entry 1; number() returns 0 for a foreign name, which ends here
// as null.
const Dispatch* dispatch_for(int n) {
  if (n < 1 || n > 9) return nullptr;
  return &(main_init::obicnaOruzja ? kOrdinary : kNotOrdinary)[static_cast<std::size_t>(n - 1)];
}

}  // namespace

// Both values are replaced together, so a copy name from an earlier binding can't override the new
// target.
void _toolScript_ButtonsReflection::bind(const scene::Ref& target, const std::string& copy_name) {
  button = target;
  copy = copy_name;
}

void _toolScript_ButtonsReflection::unbind() {
  button.reset();
  copy.clear();
}

scene::GameObject* _toolScript_ButtonsReflection::target() const {
  // A copy name takes full precedence: while no such object exists the result is null, with no
  // fall back to button.
  if (!copy.empty()) return world().find(copy);
  return button.get();
}

int _toolScript_ButtonsReflection::number() const {
  const std::string& name = object().name();
  const std::size_t prefix = std::strlen(_toolScript::kButtonPrefix);
  // Exactly one character may follow the prefix, so "btn_gun_meny_7" gives 7, but
  // "btn_gun_meny_12" and "btn_gun_meny_0" give 0.
  if (name.size() != prefix + 1 || name.compare(0, prefix, _toolScript::kButtonPrefix) != 0) return 0;
  const char c = name[prefix];
  return c >= '1' && c <= '9' ? c - '0' : 0;
}

void _toolScript_ButtonsReflection::adjust_pitch() {
  const float speed = world().time().time_scale;
  // This runs on every held frame, so the pass over all sources is made only when the speed
  // differs from the last one. lastScale starts at 0, so a first touch at speed 1 does adjust.
  if (speed == lastScale) return;
  lastScale = speed;
  main_init::set_all_pitches(world(), speed);
}

void _toolScript_ButtonsReflection::on_pointer_enter(const scene::PointerEvent&) { isInside = true; }

void _toolScript_ButtonsReflection::on_pointer_exit(const scene::PointerEvent&) { isInside = false; }

void _toolScript_ButtonsReflection::on_pointer_down(const scene::PointerEvent&) {
  // The pitch comes before the checks, so it is brought up to date even when the button has no
  // part.
  adjust_pitch();
  scene::GameObject* part = target();
  const Dispatch* d = dispatch_for(number());
  if (!part || !d) return;
  run(world(), *part, d->on_press);
}

void _toolScript_ButtonsReflection::on_pointer_up(const scene::PointerEvent&) {
  adjust_pitch();
  // The part is looked up again instead of being remembered from the press, because a run-time
  // copy may have been replaced during the hold.
  scene::GameObject* part = target();
  const Dispatch* d = dispatch_for(number());
  if (!part || !d) return;
  run(world(), *part, d->on_release);
}

// A hidden stage ends the hold: the finger that was on the button is gone
// for it, whatever the finger does next.
void _toolScript_ButtonsReflection::on_disable() { isInside = false; }

void _toolScript_ButtonsReflection::update() {
  if (!world().input().pointer_held()) isInside = false;  // the finger was lifted elsewhere
  if (!isInside) return;
  adjust_pitch();
  // The other buttons act on press and release alone; while held they only keep the pitch in step.
  if (number() != 1) return;
  if (scene::GameObject* part = target()) world().invoke(part, Handler::hover, /*optional=*/false);
}

}  // namespace gb
