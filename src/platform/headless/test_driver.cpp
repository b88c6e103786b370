// test_driver.cpp: player actions on a headless world, by object name.
#include "platform/headless/test_driver.h"

#include <cmath>

#include "scene/game.h"
#include "platform/headless/hit_test.h"
#include "platform/headless/scenario.h"
#include "scene/animation.h"
#include "scene/animator.h"
#include "scene/host.h"
#include "scene/input.h"
#include "scene/object.h"
#include "scene/prefs.h"
#include "scene/script.h"
#include "scene/sprite_renderer.h"
#include "scene/ui.h"
#include "scene/world.h"

namespace platform {

using scene::GameObject;
using scene::Vec2;

// The app is borrowed: owned_ stays empty, so the caller must keep the app alive for as long as
// the driver uses it.
TestDriver::TestDriver(HeadlessApp& app) : app_(&app) {}

// owned_ is declared before app_ in the class, so it is initialised first and owned_.get() already
// points at the new app. Swapping the two members would break this.
TestDriver::TestDriver(HeadlessOptions options)
    : owned_(std::make_unique<HeadlessApp>(std::move(options))), app_(owned_.get()) {}

TestDriver::~TestDriver() = default;

scene::World& TestDriver::world() { return app_->world(); }

// Does not call start(), so host answers and failures can be set up before the first scene loads.
scene::RecordingHost& TestDriver::host() {
  if (scene::RecordingHost* h = app_->recording_host()) return *h;
  throw StepError("there is no recording host (the run was started with --host none)");
}

const std::vector<scene::Event>& TestDriver::events() { return world().events().recorded(); }

// May be called any number of times, and steps that need the world call it first. Only the first
// call starts the app. If the app counts as started but holds a start error, each later call
// throws that same error again instead of going on without a scene.
void TestDriver::start() {
  if (app_->started()) {
    if (!app_->start_error().empty()) throw StepError(app_->start_error());
    return;
  }
  if (!app_->start()) throw StepError(app_->start_error());
}

int TestDriver::frames_for(double seconds) {
  // Written as a negated comparison so that NaN, like zero and negative times, gives 0 frames.
  // Otherwise a part frame counts as a whole one: 0.11 s is 6.6 frames and becomes 7.
  if (!(seconds > 0)) return 0;
  // A hair under a whole frame counts as that frame (0.1 s is 6 frames, not 7).
  return static_cast<int>(std::ceil(seconds * kFramesPerSecond - 1e-6));
}

// ------------------------------------------------------------------ the finger

Vec2 TestDriver::touch_screen_point(const std::string& name, GameObject** target) {
  TouchPoint t = touch_point(world(), name);
  if (!t.error.empty()) throw StepError(t.error);
  // A UI target is handed back as null because the check after the press compares against the
  // world's pressed object, which covers collider presses only.
  if (target) *target = t.ui ? nullptr : t.object;
  return t.screen;
}

// Common start of every touch step. The touch is given to the input first and the frame then lets
// the world act on it, so the landing check has to come after the frame. finger_down_ is set
// before that check: if the check throws, the finger still counts as down and another press is
// refused until release().
void TestDriver::finger_to(const std::string& name) {
  start();
  if (finger_down_) throw StepError("a finger is already down; release it first");
  GameObject* target = nullptr;
  Vec2 p = touch_screen_point(name, &target);
  world().input().touch_down(kFingerId, p);
  finger_down_ = true;
  finger_pos_ = p;
  app_->frame();
  check_press_landed(target, name);
}

// A press on a collider must have gone to the object the step named; the
// prediction in hit_test.cpp and the world's own hit test must agree.
void TestDriver::check_press_landed(GameObject* target, const std::string& name) {
  // Null means a UI target, which is not checked here. For a collider only a different pressed
  // object is a failure; no pressed object at all passes.
  if (!target) return;
  GameObject* pressed = world().pressed_object();
  if (pressed && pressed != target)
    throw StepError("the press meant for \"" + name + "\" landed on " + describe(*pressed));
}

// Callers make sure a finger is down. The frame after touch_up lets the game see the lift before
// the next step begins.
void TestDriver::finger_up() {
  world().input().touch_up(kFingerId);
  finger_down_ = false;
  app_->frame();
}

void TestDriver::tap(const std::string& name) {
  finger_to(name);
  finger_up();
}

void TestDriver::press(const std::string& name) { finger_to(name); }

void TestDriver::release() {
  start();
  if (!finger_down_) throw StepError("no finger is down (press, drag or hold first)");
  finger_up();
}

// For 0.5 s held is 30: finger_to() runs the first frame, the loop the other 29, and finger_up()
// one more for the lift. With 0 seconds the loop does not run, but the press still lasts one
// frame.
void TestDriver::hold(const std::string& name, double seconds) {
  finger_to(name);
  int held = frames_for(seconds);
  // The press frame is the first of the held frames.
  for (int i = 1; i < held; ++i) app_->frame();
  finger_up();
}

void TestDriver::drag(const std::string& name, float dx, float dy) {
  finger_to(name);
  Vec2 start_pos = finger_pos_, end;
  // The end point is worked out once, in screen pixels, after the press frame. A camera that moves
  // during the drag therefore does not bend the finger's path.
  if (!offset_screen_point(world(), start_pos, dx, dy, end))
    throw StepError("drag: no camera to turn world units into screen pixels");
  for (int i = 1; i <= kDragFrames; ++i) {
    // Each position is taken from the start point rather than added to the last one, so rounding
    // does not build up. For a 60 pixel drag over 6 frames the finger moves 10 pixels a frame, and
    // t is 1 on the last.
    float t = static_cast<float>(i) / kDragFrames;
    finger_pos_ = {start_pos.x + (end.x - start_pos.x) * t, start_pos.y + (end.y - start_pos.y) * t};
    world().input().touch_move(kFingerId, finger_pos_);
    app_->frame();
  }
}

void TestDriver::swipe(const std::string& name, Swipe direction) {
  // World units with y pointing up, so a swipe down has a negative dy. They become pixels only
  // after the press, from the point where the finger landed.
  float dx = 0, dy = 0;
  switch (direction) {
    case Swipe::up: dy = kSwipeLength; break;
    case Swipe::down: dy = -kSwipeLength; break;
    case Swipe::left: dx = -kSwipeLength; break;
    case Swipe::right: dx = kSwipeLength; break;
  }
  finger_to(name);
  Vec2 start_pos = finger_pos_, end;
  if (!offset_screen_point(world(), start_pos, dx, dy, end))
    throw StepError("swipe: no camera to turn world units into screen pixels");
  // The finger moves in every frame between down and up: a frame without
  // movement before the lift would read as a stop, not a swipe.
  for (int i = 1; i <= kSwipeFrames; ++i) {
    // With 4 frames for 1.5 world units, each frame covers 0.375. Counting the press and the lift,
    // a swipe takes 6 frames.
    float t = static_cast<float>(i) / kSwipeFrames;
    finger_pos_ = {start_pos.x + (end.x - start_pos.x) * t, start_pos.y + (end.y - start_pos.y) * t};
    world().input().touch_move(kFingerId, finger_pos_);
    app_->frame();
  }
  finger_up();
}

namespace {
// The number is checked while the name is built, before tap() or hold() is entered, so a bad
// number touches nothing and runs no frame.
std::string action_button(int n) {
  if (n < 1 || n > 9) throw StepError("there is no action button " + std::to_string(n) + " (they are 1 to 9)");
  return "btn_gun_meny_" + std::to_string(n);
}
}  // namespace

void TestDriver::button(int n) { tap(action_button(n)); }

void TestDriver::hold_button(int n, double seconds) { hold(action_button(n), seconds); }

// ------------------------------------------------------------------ the device

void TestDriver::shake() {
  start();
  scene::Input& in = world().input();
  // The shake is added to the resting acceleration, which is put back afterwards. With rest.x at 0
  // the frames see +2.5, -2.5, +2.5 and so on. No frame follows the reset, so the game first sees
  // the resting value in the next step's frame.
  scene::Vec3 rest = in.acceleration();
  for (int i = 0; i < kShakeFrames; ++i) {
    float side = (i % 2 == 0) ? kShakeG : -kShakeG;
    in.set_acceleration({rest.x + side, rest.y, rest.z});
    app_->frame();
  }
  in.set_acceleration(rest);
}

void TestDriver::back() {
  start();
  world().input().key_down(scene::Key::back);
  app_->frame();
  // Released after the frame, so the game gets one whole frame with the key down. The release
  // itself is seen by whichever frame runs next.
  world().input().key_up(scene::Key::back);
}

void TestDriver::screen(int width, int height) {
  if (width <= 0 || height <= 0) throw StepError("a screen needs a positive width and height");
  world().set_screen(width, height);
}

// Does not call start() itself, since that would load the app's first scene before the one asked
// for. The app reports a failure as text; an empty string means the scene loaded.
void TestDriver::load_scene(const std::string& name) {
  if (finger_down_) throw StepError("a finger is down; release it before changing the scene");
  std::string why = app_->load_scene(name);
  if (!why.empty()) throw StepError(why);
}

// ------------------------------------------------------------------ the game's screens

bool TestDriver::frames_until(const std::function<bool()>& cond, double seconds) {
  // The condition is tested before each frame and once more after the last, so one that already
  // holds costs no frame, and one met by the final frame still counts. A 20 s limit is 1200 frames
  // and up to 1201 tests; 0 s is a single test.
  const int limit = frames_for(seconds);
  for (int i = 0; i < limit; ++i) {
    if (cond()) return true;
    app_->frame();
  }
  return cond();
}

void TestDriver::settle(const std::string& name, double seconds) {
  // Values no real rectangle has, so the first look cannot count as still. At least one frame must
  // pass, and the rectangle must be exactly the same before and after it.
  Vec2 last_min{-1e9f, -1e9f}, last_max{-1e9f, -1e9f};
  const bool still = frames_until(
      [&] {
        GameObject* o = world().find(name);
        Vec2 mn, mx;
        if (!o || !scene::ui_screen_rect(*o, mn, mx)) return true;  // nothing that moves
        const bool same = mn == last_min && mx == last_max;
        last_min = mn;
        last_max = mx;
        return same;
      },
      seconds);
  if (!still) throw StepError("\"" + name + "\" was still moving after " + scene::json_number(seconds) + " s");
}

// Checks just the functions that every screen step relies on. The extra-models functions are
// optional for a game, and pick_model() checks those itself.
const scene::GameScreens& TestDriver::screens() {
  const scene::Game* game = app_->options().game;
  if (!game || !game->screens.carousel || !game->screens.position_of || !game->screens.stage_ready)
    throw StepError("this run has no game whose screens the driver knows (HeadlessOptions::game)");
  return game->screens;
}

void TestDriver::continue_loading() {
  start();
  const scene::GameScreens& screens = this->screens();
  if (finger_down_) throw StepError("a finger is down; release it first");
  GameObject* button = nullptr;
  // The condition also stores what it finds, so when the wait succeeds button points at the object
  // found in the last test.
  if (!frames_until([&] { return (button = world().find(screens.continue_button)) != nullptr; },
                    kScreenWaitSeconds))
    throw StepError(std::string("no Continue button (\"") + screens.continue_button + "\") showed within " +
                    scene::json_number(kScreenWaitSeconds) + " s; is the loading scene running?");
  // A reference that can be asked whether the button still exists, taken before the tap because
  // the button goes away with its scene. A raw pointer would dangle here, and looking the name up
  // again could find another object.
  scene::Ref loading(button);
  tap(screens.continue_button);
  if (!frames_until([&] { return !loading.get(); }, kScreenWaitSeconds))
    throw StepError("the loading screen was still there " + scene::json_number(kScreenWaitSeconds) +
                    " s after Continue was pressed");
}

// Callers must have called start(). Waiting for the page to stand still matters because the taps
// that follow aim at screen positions taken at the moment of the press.
void TestDriver::open_carousel() {
  const scene::GameScreens& screens = this->screens();
  if (!screens.carousel(world()).showing) {
    if (!world().find(screens.play_button))
      throw StepError(std::string("the weapon carousel is not showing, and there is no play button (\"") +
                      screens.play_button + "\") to open it");
    tap(screens.play_button);
  }
  settle(screens.carousel_page, kScreenWaitSeconds);
}

// Call it after the tap that makes the choice; which is used only in the failure message.
void TestDriver::wait_for_stage(const std::string& which) {
  const scene::GameScreens& screens = this->screens();
  if (!frames_until([&] { return screens.stage_ready(world()); }, kScreenWaitSeconds))
    throw StepError("the gun stage had not bound its buttons " + scene::json_number(kScreenWaitSeconds) +
                    " s after " + which + " was picked");
}

void TestDriver::pick_model(const std::string& name) {
  start();
  const scene::GameScreens& screens = this->screens();
  if (!screens.model_names || !screens.model_entry)
    throw StepError("this game has no extra-models page the driver knows");
  open_carousel();
  tap(screens.models_button);
  // Asked only after the tap on the models button, when the page has been opened. An empty result
  // means that the page has no such model, and the message then lists the names it does have.
  const std::string entry = screens.model_entry(world(), name);
  if (entry.empty()) {
    std::string listed;
    for (const std::string& n : screens.model_names(world())) listed += (listed.empty() ? "\"" : ", \"") + n + "\"";
    throw StepError("the extra-models page lists no model \"" + name + "\" (it lists " +
                    (listed.empty() ? std::string("none") : listed) + ")");
  }
  tap(entry);
  wait_for_stage("the extra model \"" + name + "\"");
}

void TestDriver::pick(int weapon) {
  start();
  const scene::GameScreens& screens = this->screens();
  if (weapon < 0 || weapon >= screens.weapons)
    throw StepError("there is no weapon " + std::to_string(weapon) + " (they are 0 to " +
                    std::to_string(screens.weapons - 1) + ")");
  open_carousel();
  const std::string which = "weapon " + std::to_string(weapon);
  // Weapon numbers and carousel positions are different counts: the game's order maps one to the
  // other, and a negative position means the weapon is not shown.
  const int target = screens.position_of(weapon);
  if (target < 0) throw StepError("the weapon order shows " + which + " at no position");
  const int last = screens.carousel(world()).last;
  if (target > last)
    throw StepError(which + " is at position " + std::to_string(target) + ", past the last one the carousel reaches (" +
                    std::to_string(last) + ")");
  // Positions 0..last and the more-weapons page between the two ends.
  const int ring = last + 2;
  // The carousel is read afresh on every round instead of trusting a count of taps, so a tap that
  // does not move it is simply tried again. The step limit ends the walk if the target is never
  // reached.
  for (int steps = 0;; ++steps) {
    const scene::GameScreens::Carousel c = screens.carousel(world());
    if (!c.showing) throw StepError("the weapon carousel closed while it was being walked");
    // The more-weapons page is ruled out first, because position does not stand for the place in
    // the ring while that page shows.
    if (!c.more_page && c.position == target) break;
    if (steps > ring)
      throw StepError("went round the whole carousel without reaching position " + std::to_string(target));
    const int here = c.more_page ? last + 1 : c.position;
    // Adding ring keeps the result from being negative, as % keeps the sign in C++. With last 5
    // the ring is 7 and the more-weapons page is slot 6. From position 1 to 5 it is 4 steps
    // forward or 3 back, so the previous arrow is tapped; a tie goes forward.
    const int forward = ((target - here) % ring + ring) % ring;
    tap(forward <= ring - forward ? screens.next_arrow : screens.prev_arrow);
  }
  // Probes the picture before the tap so that a failure can say whether the position is locked.
  // The locked flag only adds to the message; what stops the step is that the picture cannot be
  // touched.
  TouchPoint picture = touch_point(world(), screens.picture);
  if (!picture.error.empty()) {
    const std::string locked = screens.carousel(world()).locked
                                   ? "position " + std::to_string(target) + " (" + which + ") is locked; "
                                   : std::string();
    throw StepError(locked + picture.error);
  }
  tap(screens.picture);
  wait_for_stage(which);
}

// ------------------------------------------------------------------ time

void TestDriver::wait(double seconds) { frames(frames_for(seconds)); }

void TestDriver::frames(int n) {
  // Even with 0 frames the scene gets loaded, so a wait of 0 seconds still starts the app.
  start();
  app_->frames(n);
}

// ------------------------------------------------------------------ the host

void TestDriver::host_callback(const std::string& object, const std::string& method, const std::string& arg) {
  host().send({object, method, arg});
}

void TestDriver::host_answer(const std::string& method, bool value) { host().answer_bool(method, value); }

void TestDriver::host_answer(const std::string& method, int value) { host().answer_int(method, value); }

void TestDriver::host_fail(const std::string& method) { host().fail(method); }

// ------------------------------------------------------------------ stored settings

void TestDriver::set_pref_int(const std::string& key, int value) { world().prefs().set_int(key, value); }
void TestDriver::set_pref_float(const std::string& key, float value) { world().prefs().set_float(key, value); }
void TestDriver::set_pref_string(const std::string& key, const std::string& value) {
  world().prefs().set_string(key, value);
}

// ------------------------------------------------------------------ looking

GameObject& TestDriver::existing(const std::string& name) {
  // find() has first say and find_any() is the fallback, so dumps and checks can also reach
  // objects that find() does not return.
  start();
  GameObject* o = world().find(name);
  if (!o) o = world().find_any(name);
  if (!o) throw StepError("no object \"" + name + "\" in the scene");
  return *o;
}

namespace {

// Rounding noise around zero, and negative zero too, becomes plain 0, which keeps dump lines
// steady enough to compare.
double clean(double v) { return std::fabs(v) < 1e-5 ? 0.0 : v; }

std::string num(double v) { return scene::json_number(clean(v)); }

std::string vec(scene::Vec3 v) { return "[" + num(v.x) + "," + num(v.y) + "," + num(v.z) + "]"; }

// Euler angles come as 0..360; a hair under 360 is 0.
std::string angles(scene::Vec3 v) {
  // Only angles above 359.999 are moved down a full turn: 360 becomes 0, while 350 stays 350.
  auto a = [](float x) { return x > 360.0f - 1e-3f ? x - 360.0f : x; };
  return vec({a(v.x), a(v.y), a(v.z)});
}

// Keeps a missing value apart from an empty one: no label gives null, a label with no text gives
// "".
std::string opt_string(const std::string* s) { return s ? scene::json_quote(*s) : std::string("null"); }

}  // namespace

std::string TestDriver::dump_json(const GameObject& o) {
  const scene::World& w = o.world();
  std::string j = "{\"frame\":" + std::to_string(w.time().frame) + ",\"time\":" + scene::json_number(w.time().time) +
                  ",\"kind\":\"dump\",\"object\":" + scene::json_quote(o.name()) +
                  ",\"path\":" + scene::json_quote(o.path());
  j += std::string(",\"active\":") + (o.active_in_hierarchy() ? "true" : "false");
  j += std::string(",\"active_self\":") + (o.active_self() ? "true" : "false");
  j += ",\"local\":" + vec(o.local_position());
  // Null for an object without a rect, as it has no anchored position.
  j += ",\"anchored\":" + (o.rect() ? vec(o.anchored_position()) : std::string("null"));
  j += ",\"world\":" + vec(o.position());
  j += ",\"scale\":" + vec(o.local_scale());
  j += ",\"rotation\":" + angles(o.local_euler());

  const std::string* sprite = nullptr;
  if (auto* r = o.get<scene::SpriteRenderer>(); r && r->sprite) sprite = &r->sprite->name;
  // Looked at second, so the UI image's sprite wins when the object has both components with a
  // sprite set.
  if (auto* im = o.get<scene::UiImage>(); im && im->sprite) sprite = &im->sprite->name;
  j += ",\"sprite\":" + opt_string(sprite);
  const scene::Text* text = o.get<scene::Text>();
  j += ",\"text\":" + opt_string(text ? &text->text() : nullptr);

  j += ",\"clips\":";
  // An object without a player gives null; a player with nothing playing gives an empty list.
  if (auto* p = o.get<scene::AnimationPlayer>()) {
    j += "[";
    bool first = true;
    for (const std::string& c : p->playing_clips()) {
      j += (first ? "" : ",") + scene::json_quote(c);
      first = false;
    }
    j += "]";
  } else {
    j += "null";
  }
  const scene::Animator* an = o.get<scene::Animator>();
  // Takes the address of the returned string, so current_state() must go on returning a reference,
  // not a value. The same holds for text() above.
  j += ",\"animator\":" + opt_string(an ? &an->current_state() : nullptr);

  j += ",\"scripts\":[";
  for (std::size_t i = 0; i < o.scripts().size(); ++i)
    j += (i ? "," : "") + scene::json_quote(o.scripts()[i]->class_name());
  return j + "]}";
}

std::string TestDriver::dump(const std::string& name) {
  std::string line = dump_json(existing(name));
  print(line);
  return line;
}

// The match is exact, including case and blanks. An object without a label fails even when the
// expected text is empty.
void TestDriver::expect_text(const std::string& name, const std::string& text) {
  GameObject& o = existing(name);
  const scene::Text* t = o.get<scene::Text>();
  if (!t) throw StepError(describe(o) + " has no text label");
  if (t->text() != text)
    throw StepError("the text of " + describe(o) + " is " + scene::json_quote(t->text()) + ", not " +
                    scene::json_quote(text));
}

void TestDriver::expect_active(const std::string& name, bool active) {
  GameObject& o = existing(name);
  // Compares the state in the hierarchy, so an object that is switched on under an inactive parent
  // counts as inactive.
  if (o.active_in_hierarchy() != active)
    throw StepError(describe(o) + " is " + (o.active_in_hierarchy() ? "active" : "inactive") + ", expected " +
                    (active ? "active" : "inactive"));
}

// ------------------------------------------------------------------ scenario lines

void TestDriver::run(const std::string& line) {
  std::optional<ScenarioStep> step = parse_step(line, "", 0, app_->options().game);
  if (step) execute_step(*this, *step);
}

}  // namespace platform
