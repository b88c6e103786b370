// input_mapper_test.cpp: SDL events turned into the world's input
// (src/platform/sdl/input_mapper.h), on the demo pistol scene run headless:
// the mouse as the finger (scaled to a high-DPI framebuffer, y flipped), touch
// screens, the wheel, the keys and gamepad buttons that press the game's own
// action buttons, the shake, and presses that begin and end between frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_description.h"
#include "platform/headless/headless_app.h"
#include "platform/headless/hit_test.h"
#include "platform/headless/test_driver.h"
#include "platform/sdl/input_mapper.h"
#include "scene/input.h"
#include "scene/object.h"
#include "scene/ui.h"
#include "scene/world.h"

namespace {

using platform::sdl::Action;
using platform::sdl::InputMapper;
using scene::Vec2;

// A high-DPI window: 640x360 points over a 1280x720 framebuffer.
constexpr int kWinW = 640, kWinH = 360, kFbW = 1280, kFbH = 720;

// `which` tells mice apart: the default 0 stands for an ordinary mouse, while SDL_TOUCH_MOUSEID
// marks a mouse event that SDL made up from a touch. x and y are window points counted from the
// top left, not framebuffer pixels.
SDL_Event mouse_button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// Carries no button state, so whether a motion counts as a drag depends on the button events the
// mapper was given before it.
SDL_Event mouse_motion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// x and y are fractions of the window (0..1) with y growing downwards, as SDL reports touch
// screens, so they need no window size.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// The amount is stored twice: preciseY keeps fractions and the integer y is cut towards zero. For
// 0.5 the integer is 0, so a test that expects 0.05 from half a notch can only pass on preciseY.
SDL_Event wheel(float y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.which = which;
  e.wheel.preciseY = y;
  e.wheel.y = static_cast<Sint32>(y);
  e.wheel.direction = direction;
  return e;
}

// Only the keycode is filled in, not the scancode. `repeat` marks the extra key-down events that
// SDL sends while a key stays held.
SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event pad(Uint32 type, Uint8 button) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.button = button;
  return e;
}

// Joins a mapper to a headless game: send() gives the mapper an SDL event, frame() runs the game
// one step, and the helpers read the outcome back from the world. GoogleTest builds a new fixture
// for each test, so ammunition, held keys and counted sounds start afresh.
class InputMapperTest : public ::testing::Test {
 protected:
  InputMapperTest() : app(options()) {
    mapper.set_sizes(kWinW, kWinH, kFbW, kFbH);
    app.frame();  // the demo scene is loaded and started
  }
  // Static because the constructor calls it to build `app`, before the members exist. The screen
  // has the framebuffer's size, so positions from the mapper and positions in the world are the
  // same pixels and can be compared directly.
  static platform::HeadlessOptions options() {
    platform::HeadlessOptions o;
    o.game = &gb::game_description();
    o.resources = GB_BUILD_DIR "/resources";
    o.scene = "demo";
    o.screen_width = kFbW;
    o.screen_height = kFbH;
    o.echo_log = false;
    return o;
  }
  scene::World& world() { return app.world(); }
  // Drops handle()'s result; a test that cares whether an event was used calls mapper.handle()
  // itself.
  void send(const SDL_Event& e) { mapper.handle(e, world()); }
  // The mapper goes first, so that what it does for a frame is in the world's input when that
  // frame runs. Tests should step with this rather than with app.frame(), which would leave the
  // mapper out.
  void frame() {
    mapper.before_frame(world());
    app.frame();
  }
  // Window points over an object's touch point (the inverse of to_screen).
  void window_point(const std::string& name, int& x, int& y) {
    // The touch point counts y from the bottom and the window from the top, hence the flip. A
    // point at (640, 180) becomes x = 640 * 640 / 1280 = 320 and y = (720 - 180) * 360 / 720 =
    // 270. Through to_screen that comes back as (641, 179), the centre of the window point, so a
    // pixel may be lost on the way.
    platform::TouchPoint t = platform::touch_point(world(), name);
    // An ASSERT needs a function returning void, which is why the result comes back through x and
    // y. A failure leaves only this helper: the test runs on with the values it passed in.
    ASSERT_TRUE(t.error.empty()) << t.error;
    x = static_cast<int>(t.screen.x * kWinW / kFbW);
    y = static_cast<int>((kFbH - t.screen.y) * kWinH / kFbH);
  }
  // The rounds display, such as "6/6", is how the tests see that a shot or a reload really
  // happened in the game. An object without a Text gives an empty string.
  std::string status() {
    auto* t = world().find("txt_status")->get<scene::Text>();
    return t ? t->text() : "";
  }
  // Counts over the world's event log, not over the last frame, so a second reload in the same
  // test makes the count 2. Events without a "clip" are passed over.
  std::size_t sounds(const std::string& clip) {
    std::size_t n = 0;
    for (const scene::Event* e : world().events().of("sound"))
      if (const std::string* c = e->get("clip"); c && *c == clip) ++n;
    return n;
  }
  // Null when no touch has that id. The tests ask again after each frame() instead of keeping the
  // pointer, since the input's touches change from frame to frame.
  const scene::Touch* touch(int id) {
    for (const scene::Touch& t : world().input().touches())
      if (t.id == id) return &t;
    return nullptr;
  }

  platform::HeadlessApp app;
  InputMapper mapper;
};

TEST(InputMapperScreen, WindowPointsBecomeFramebufferPixelsFromTheBottomLeft) {
  struct Case {
    int win_w, win_h, fb_w, fb_h;
    float x, y;
    Vec2 want;
  };
  // The expected values follow from taking the middle of a window point, scaling it and then
  // flipping y. For (320, 180) in the 640x360 window: x = 320.5 * 2 = 641 and y = 720 - 180.5 * 2
  // = 359.
  const Case cases[] = {
      {1280, 720, 1280, 720, 0, 0, {0.5f, 719.5f}},        // top-left pixel's centre
      {1280, 720, 1280, 720, 1279, 719, {1279.5f, 0.5f}},  // bottom-right
      {640, 360, 1280, 720, 0, 0, {1, 719}},               // high-DPI: each point is 2x2 pixels
      {640, 360, 1280, 720, 320, 180, {641, 359}},
      {800, 600, 1600, 1200, 799, 599, {1599, 1}},
  };
  for (const Case& c : cases) {
    InputMapper m;
    m.set_sizes(c.win_w, c.win_h, c.fb_w, c.fb_h);
    Vec2 p = m.to_screen(c.x, c.y);
    EXPECT_FLOAT_EQ(p.x, c.want.x) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(p.y, c.want.y) << c.x << "," << c.y;
  }
}

TEST(InputMapperTables, KeysAndGamepadButtons) {
  struct KeyCase {
    SDL_Keycode key;
    std::optional<Action> action;
  };
  // Several keys may share an action: 1, keypad 1 and space are all button_1. The nullopt rows pin
  // down keys that must stay without one.
  const KeyCase keys[] = {
      {SDLK_1, Action::button_1}, {SDLK_5, Action::button_5},     {SDLK_9, Action::button_9},
      {SDLK_KP_1, Action::button_1}, {SDLK_KP_9, Action::button_9}, {SDLK_SPACE, Action::button_1},
      {SDLK_ESCAPE, Action::back},   {SDLK_LEFT, Action::left},     {SDLK_RIGHT, Action::right},
      {SDLK_s, Action::shake},       {SDLK_0, std::nullopt},        {SDLK_a, std::nullopt},
      {SDLK_F11, std::nullopt},      {SDLK_UP, std::nullopt},
  };
  for (const KeyCase& c : keys) EXPECT_EQ(platform::sdl::key_action(c.key), c.action) << SDL_GetKeyName(c.key);
  EXPECT_EQ(platform::sdl::gamepad_action(SDL_CONTROLLER_BUTTON_A), Action::button_1);
  EXPECT_EQ(platform::sdl::gamepad_action(SDL_CONTROLLER_BUTTON_B), Action::back);
  EXPECT_EQ(platform::sdl::gamepad_action(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), Action::button_2);
  EXPECT_EQ(platform::sdl::gamepad_action(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), Action::button_3);
  EXPECT_EQ(platform::sdl::gamepad_action(SDL_CONTROLLER_BUTTON_DPAD_LEFT), Action::left);
  EXPECT_EQ(platform::sdl::gamepad_action(SDL_CONTROLLER_BUTTON_X), std::nullopt);
  EXPECT_EQ(platform::sdl::action_button_name(Action::button_1), "btn_gun_meny_1");
  EXPECT_EQ(platform::sdl::action_button_name(Action::button_9), "btn_gun_meny_9");
  // Back has no on-screen button to press, so it has an empty name and reaches the game as a key
  // only.
  EXPECT_EQ(platform::sdl::action_button_name(Action::back), "");
}

TEST_F(InputMapperTest, TheLeftMouseButtonIsTheFingerOnTheTrigger) {
  int x = 0, y = 0;
  window_point("Trigger", x, y);
  ASSERT_EQ(status(), "6/6");
  send(mouse_button(SDL_MOUSEBUTTONDOWN, x, y));
  frame();
  const scene::Touch* t = touch(InputMapper::kMouseId);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->phase, scene::TouchPhase::began);
  // Half a point is added before scaling by 2 (1280 / 640), so the touch lands in the middle of
  // the 2x2 pixels under the point.
  EXPECT_FLOAT_EQ(t->position.x, (x + 0.5f) * 2);
  EXPECT_FLOAT_EQ(t->position.y, kFbH - (y + 0.5f) * 2);
  EXPECT_EQ(status(), "5/6") << "the press reached the trigger through the world's hit test";

  // Ten points right and five up. With two pixels a point and y flipped, the delta is +20 and +10:
  // moving up the window is positive in the world.
  send(mouse_motion(x + 10, y - 5));
  frame();
  t = touch(InputMapper::kMouseId);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->phase, scene::TouchPhase::moved);
  EXPECT_FLOAT_EQ(t->delta.x, 20);
  EXPECT_FLOAT_EQ(t->delta.y, 10);

  send(mouse_button(SDL_MOUSEBUTTONUP, x + 10, y - 5));
  frame();
  t = touch(InputMapper::kMouseId);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->phase, scene::TouchPhase::ended);
  // A lifted touch stays in the list for one frame as `ended`; it takes this further frame for it
  // to go.
  frame();
  EXPECT_EQ(world().input().touch_count(), 0);
  EXPECT_FALSE(mapper.mouse_down());
}

TEST_F(InputMapperTest, MouseEventsThatAreNotTheFingerAreIgnored) {
  int x = 0, y = 0;
  window_point("Trigger", x, y);
  const std::vector<SDL_Event> ignored = {
      mouse_button(SDL_MOUSEBUTTONDOWN, x, y, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),  // made up from a touch
      mouse_button(SDL_MOUSEBUTTONDOWN, x, y, SDL_BUTTON_RIGHT),
      mouse_button(SDL_MOUSEBUTTONDOWN, x, y, SDL_BUTTON_MIDDLE),
      mouse_motion(x, y),  // no button held
      wheel(1, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID),
  };
  // Calls the mapper directly to see that it reports each event as unused; the frame afterwards
  // shows that nothing leaked into the world either.
  for (const SDL_Event& e : ignored) EXPECT_FALSE(mapper.handle(e, world()));
  frame();
  EXPECT_EQ(world().input().touch_count(), 0);
  EXPECT_EQ(world().input().scroll_delta(), 0);
  EXPECT_EQ(status(), "6/6");
}

TEST_F(InputMapperTest, AClickBetweenTwoFramesIsStillSeenAsAPress) {
  int x = 0, y = 0;
  window_point("Trigger", x, y);
  send(mouse_button(SDL_MOUSEBUTTONDOWN, x, y));
  send(mouse_button(SDL_MOUSEBUTTONUP, x, y));
  // Both events are already in, yet the touch must show `began` here and `ended` only in the next
  // frame. If the lift took effect at once, the game would never see the press and no round would
  // be fired.
  frame();
  const scene::Touch* t = touch(InputMapper::kMouseId);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->phase, scene::TouchPhase::began);
  EXPECT_EQ(status(), "5/6");
  frame();
  t = touch(InputMapper::kMouseId);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->phase, scene::TouchPhase::ended) << "lifted one frame later";
  frame();
  EXPECT_EQ(world().input().touch_count(), 0);
}

TEST_F(InputMapperTest, TouchScreenFingersAreTouchesOfTheirOwn) {
  // SDL's finger ids can be any number, so the mapper gives out its own, counting up from
  // kFirstFingerId in the order the fingers land: 7777 gets the first and 42 the second. The first
  // lies at x = 0.25 * 1280 = 320 and y = (1 - 0.75) * 720 = 180.
  send(finger(SDL_FINGERDOWN, 7777, 0.25f, 0.75f));
  send(finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
  frame();
  const scene::Touch* a = touch(InputMapper::kFirstFingerId);
  const scene::Touch* b = touch(InputMapper::kFirstFingerId + 1);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_FLOAT_EQ(a->position.x, 320);
  EXPECT_FLOAT_EQ(a->position.y, 180);
  EXPECT_FLOAT_EQ(b->position.x, 640);
  EXPECT_EQ(mapper.fingers_down(), 2);

  // The two events concern different fingers, which shows that lifting one leaves the other's id
  // and position alone: 42 moves to y = (1 - 0.25) * 720 = 540.
  send(finger(SDL_FINGERMOTION, 42, 0.5f, 0.25f));
  send(finger(SDL_FINGERUP, 7777, 0.25f, 0.75f));
  frame();
  EXPECT_EQ(touch(InputMapper::kFirstFingerId)->phase, scene::TouchPhase::ended);
  EXPECT_FLOAT_EQ(touch(InputMapper::kFirstFingerId + 1)->position.y, 540);
  frame();
  // A new finger takes the free id; a lift of an unknown finger is nothing.
  send(finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f));
  send(finger(SDL_FINGERUP, 12345, 0, 0));
  frame();
  ASSERT_NE(touch(InputMapper::kFirstFingerId), nullptr);
  EXPECT_EQ(touch(InputMapper::kFirstFingerId)->phase, scene::TouchPhase::began);
  // Finger 42, still held, and the new finger 9.
  EXPECT_EQ(world().input().touch_count(), 2);
}

TEST_F(InputMapperTest, TheWheelIsTheScrollAxis) {
  struct Case {
    std::vector<SDL_Event> events;
    float want;
  };
  // One notch is 0.1 of the axis, and a flipped wheel changes the sign: 2 notches give -0.2. The
  // cases share one world, so the empty one must stay last: it shows that the 0.05 before it does
  // not linger into a frame without events.
  const std::vector<Case> cases = {
      {{wheel(1)}, 0.1f},
      {{wheel(-3)}, -0.3f},
      {{wheel(1), wheel(1)}, 0.2f},  // notches between two frames add up
      {{wheel(2, SDL_MOUSEWHEEL_FLIPPED)}, -0.2f},
      {{wheel(0.5f)}, 0.05f},  // a touchpad's part of a notch
      {{}, 0},
  };
  for (const Case& c : cases) {
    for (const SDL_Event& e : c.events) send(e);
    frame();
    EXPECT_NEAR(world().input().scroll_delta(), c.want, 1e-6);
  }
}

TEST_F(InputMapperTest, ANumberKeyPressesItsActionButtonThroughTheUi) {
  // The demo pistol's action button 2 racks the slide and reloads.
  int x = 0, y = 0;
  window_point("Trigger", x, y);
  // A round is fired first so that the reload can be seen: the display has to go from 5/6 back to
  // 6/6.
  send(mouse_button(SDL_MOUSEBUTTONDOWN, x, y));
  frame();
  send(mouse_button(SDL_MOUSEBUTTONUP, x, y));
  frame();
  ASSERT_EQ(status(), "5/6");

  send(key(SDL_KEYDOWN, SDLK_2));
  frame();
  // One key press arrives in two ways: as a held key in the input and as a touch on the button.
  // The touch's id is kFirstActionId plus the action's number, so it cannot be mixed up with
  // another action's.
  EXPECT_TRUE(world().input().key(scene::Key::button_2));
  const scene::Touch* t = touch(InputMapper::kFirstActionId + static_cast<int>(Action::button_2));
  ASSERT_NE(t, nullptr);
  platform::TouchPoint button = platform::touch_point(world(), "btn_gun_meny_2");
  EXPECT_FLOAT_EQ(t->position.x, button.screen.x);
  EXPECT_FLOAT_EQ(t->position.y, button.screen.y);
  send(key(SDL_KEYDOWN, SDLK_2, true));  // the key's auto-repeat is not another press
  send(key(SDL_KEYUP, SDLK_2));
  frame();
  EXPECT_FALSE(world().input().key(scene::Key::button_2));
  // The reload takes a while to play; these frames let it finish before the display is read.
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(status(), "6/6");
  EXPECT_EQ(sounds("slide_back"), 1u);
  EXPECT_EQ(world().input().touch_count(), 0);
}

TEST_F(InputMapperTest, KeysWithoutTheirButtonOnScreenStillReachInput) {
  struct Case {
    SDL_Keycode sym;
    scene::Key key;
  };
  // The demo scene has no buttons 1 and 9, so only the keys are held.
  const Case cases[] = {{SDLK_1, scene::Key::fire}, {SDLK_SPACE, scene::Key::fire},
                        {SDLK_9, scene::Key::button_9}, {SDLK_ESCAPE, scene::Key::back}};
  // Each case lets its key go before the next begins. That matters for 1 and space, which both
  // hold Key::fire: a key left down would spoil the next key_pressed check.
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.sym));
    send(key(SDL_KEYDOWN, c.sym));
    frame();
    EXPECT_TRUE(world().input().key(c.key));
    EXPECT_TRUE(world().input().key_pressed(c.key));
    EXPECT_EQ(world().input().touch_count(), 0);
    // In the second frame the key is still held but no longer newly pressed, which is the
    // difference between key() and key_pressed().
    frame();
    EXPECT_TRUE(world().input().key(c.key));
    EXPECT_FALSE(world().input().key_pressed(c.key));
    send(key(SDL_KEYUP, c.sym));
    frame();
    EXPECT_FALSE(world().input().key(c.key));
  }
}

TEST_F(InputMapperTest, TheGamepadsShoulderButtonPressesButtonTwo) {
  send(pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
  frame();
  EXPECT_TRUE(world().input().key(scene::Key::button_2));
  EXPECT_NE(touch(InputMapper::kFirstActionId + static_cast<int>(Action::button_2)), nullptr);
  send(pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
  frame();
  EXPECT_FALSE(world().input().key(scene::Key::button_2));
  // No shot was fired here, so the display would read 6/6 either way; the slide's sound is the
  // proof that the button was clicked.
  EXPECT_EQ(sounds("slide_back"), 1u);
}

TEST_F(InputMapperTest, ArrowsPressTheCarouselsArrowButtons) {
  // Stand-ins for the carousel's arrows over the demo's canvas: each reloads
  // the pistol when clicked, which a player hears as the slide.
  scene::GameObject* canvas = world().find("Canvas");
  ASSERT_NE(canvas, nullptr);
  for (const char* name : {"btn_prev", "btn_next"}) {
    scene::GameObject& b = world().create(name, canvas);
    scene::RectLayout& r = b.make_rect();
    r.size_delta = {150, 150};
    // The offsets put the two buttons at opposite sides of the canvas, well apart, so that a touch
    // on one cannot also hit the other.
    r.anchored_position = {std::string(name) == "btn_prev" ? -660.0f : 660.0f, 90, 0};
    b.add<scene::UiImage>();
    b.add<scene::Button>().on_click.push_back({world().find("Trigger"), "Reload", {}, false});
  }
  frame();
  // sounds() counts from the start of the test, so the expected number grows with each arrow: 1
  // after the right key, 2 after the left.
  std::size_t slides = 0;
  for (SDL_Keycode k : {SDLK_RIGHT, SDLK_LEFT}) {
    SCOPED_TRACE(SDL_GetKeyName(k));
    send(key(SDL_KEYDOWN, k));
    frame();
    EXPECT_EQ(world().input().touch_count(), 1);
    send(key(SDL_KEYUP, k));
    frame();
    // Lets the first reload play out before the next arrow asks for another.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(sounds("slide_back"), ++slides) << "the click reached the arrow";
  }
}

TEST_F(InputMapperTest, ArrowsTouchNothingWhenThereIsNoCarousel) {
  send(key(SDL_KEYDOWN, SDLK_LEFT));
  send(key(SDL_KEYDOWN, SDLK_RIGHT));
  frame();
  EXPECT_EQ(world().input().touch_count(), 0);
  // The names to look for do not depend on the scene: left has targets even here, where none of
  // them is on screen, and the press then comes to nothing.
  EXPECT_FALSE(platform::sdl::arrow_targets(Action::left).empty());
  EXPECT_TRUE(platform::sdl::arrow_targets(Action::shake).empty());
}

TEST_F(InputMapperTest, SIsAShakeOfSixFramesThenRest) {
  // Read before the key is pressed, because the shake is measured as the difference from it.
  const scene::Vec3 rest = world().input().acceleration();
  send(key(SDL_KEYDOWN, SDLK_s));
  // An auto-repeat in the middle of a shake must not start it over or lengthen it.
  send(key(SDL_KEYDOWN, SDLK_s, true));
  std::vector<float> sideways;
  // Two frames more than the shake, to see it return to rest. The sideways push changes sign every
  // frame, starting with +g.
  for (int i = 0; i < platform::TestDriver::kShakeFrames + 2; ++i) {
    frame();
    sideways.push_back(world().input().acceleration().x - rest.x);
  }
  const float g = platform::TestDriver::kShakeG;
  EXPECT_EQ(sideways, (std::vector<float>{g, -g, g, -g, g, -g, 0, 0}));
  EXPECT_FALSE(mapper.shaking());
  send(key(SDL_KEYUP, SDLK_s));
}

TEST_F(InputMapperTest, LosingTheFocusLetsGoOfEverything) {
  int x = 0, y = 0;
  window_point("Trigger", x, y);
  send(mouse_button(SDL_MOUSEBUTTONDOWN, x, y));
  send(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  send(key(SDL_KEYDOWN, SDLK_2));
  frame();
  // The mouse, the finger, and the touch that key 2 holds on its action button.
  ASSERT_EQ(world().input().touch_count(), 3);
  // No release events follow, as a window without the focus may never get them. The touches still
  // end in the usual way: one frame as `ended`, then gone, so the game sees each of them lifted.
  mapper.release_all(world());
  frame();
  EXPECT_FALSE(world().input().key(scene::Key::button_2));
  for (const scene::Touch& t : world().input().touches()) EXPECT_EQ(t.phase, scene::TouchPhase::ended) << t.id;
  frame();
  EXPECT_EQ(world().input().touch_count(), 0);
  EXPECT_FALSE(mapper.mouse_down());
  EXPECT_EQ(mapper.fingers_down(), 0);
}

}  // namespace
