// scenario_test.cpp: the scenario language and the test driver
// (src/platform/headless/scenario.h, test_driver.h): parsing and its
// messages, touches that reach (or are refused for) objects of a scene
// built in code, the handler sequences that press, hold, drag, swipe and
// release give, dumps, and whole runs of the demo scenario.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_description.h"
#include "platform/headless/headless_app.h"
#include "platform/headless/scenario.h"
#include "platform/headless/test_driver.h"
#include "scene/camera.h"
#include "scene/collider.h"
#include "scene/events.h"
#include "scene/host.h"
#include "scene/input.h"
#include "scene/log.h"
#include "scene/object.h"
#include "scene/script_class.h"
#include "scene/ui.h"
#include "scene/world.h"

namespace {

using platform::ScenarioError;
using platform::StepError;
using platform::TestDriver;

// ------------------------------------------------------------------ parsing

struct ParseCase {
  const char* line;
  const char* message;  // part of the error
};

TEST(ScenarioParse, MalformedLinesAreRefusedWithWhatIsWrong) {
  const ParseCase cases[] = {
      {"tapp trigger", "unknown step \"tapp\" (did you mean \"tap\"?)"},
      {"explode", "unknown step \"explode\""},
      {"tap", "tap takes 1 argument, not 0 (tap NAME)"},
      {"tap Main Camera", "not 2 (tap NAME); put a name or text with spaces in double quotes"},
      {"release now", "release takes 0 arguments, not 1"},
      {"hold trigger", "hold takes 2 arguments, not 1 (hold NAME SECONDS)"},
      {"hold trigger abc", "hold: \"abc\" is not a number of seconds"},
      {"hold trigger -1", "hold: \"-1\" is not a number of seconds"},
      {"wait 1.2ss", "\"1.2ss\" is not a number of seconds"},
      {"wait 99999", "\"99999\" is not a number of seconds"},
      {"frames 2.5", "\"2.5\" is not a number of frames"},
      {"frames -3", "\"-3\" is not a number of frames"},
      {"drag slide 1", "drag takes 3 arguments, not 2 (drag NAME DX DY)"},
      {"drag slide left 0", "\"left\" is not a distance in world units"},
      {"swipe clip sideways", "\"sideways\" is not a direction (up, down, left or right)"},
      {"button 0", "\"0\" is not an action button (1 to 9)"},
      {"button 10", "\"10\" is not an action button (1 to 9)"},
      {"hold-button 4", "hold-button takes 2 arguments"},
      {"expect-active trigger maybe", "\"maybe\" is neither true nor false"},
      {"expect-text txt_status 12 / 12", "expect-text takes 2 arguments, not 4"},
      {"screen 1920", "\"1920\" is not a screen size WIDTHxHEIGHT"},
      {"screen 0x1080", "\"0x1080\" is not a screen size"},
      {"set-pref slider int 1.5", "set-pref: \"1.5\" is not an int"},
      {"set-pref slider float fast", "set-pref: \"fast\" is not a float"},
      {"set-pref slider bool 1", "\"bool\" is not a type (int, float or string)"},
      {"set-pref k float 1e39", "set-pref: \"1e39\" is not a float (at most about 3.4e38)"},
      {"set-pref k int 2147483648", "set-pref: \"2147483648\" is not an int"},
      {"host-answer isReady maybe", "\"maybe\" is neither true, false nor an int"},
      {"host-answer X 99999999999", "\"99999999999\" is neither true, false nor an int"},
      {"host _init", "host takes 2 to 3 arguments, not 1 (host OBJECT METHOD [ARG])"},
      {"tap \"Main Camera", "unterminated quote"},
      {"tap \"Main\"Camera", "a closing quote must be followed by a space"},
      {"tap Main\"Camera\"", "a quote inside a word"},
      {"tap \"\"", "an object name cannot be empty"},
      // Control characters are written out, a long word is cut: the message stays one line.
      {"frames 1\x1b[2J", "frames: \"1\\x1b[2J\" is not a number of frames"},
      {"wait 1\x07", "wait: \"1\\x07\" is not a number of seconds"},
      {"frames 1234567890123456789012345678901234567890123", "frames: \"1234567890123456789012345678901234567890\"... (43 bytes) is not"},
      {"tapp\x7f", "unknown step \"tapp\\x7f\""},
  };
  // A wrongly accepted line is recorded with ADD_FAILURE, which does not leave the test, so the
  // remaining cases still run.
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.line);
    try {
      platform::parse_step(c.line, "t.scn", 3);
      ADD_FAILURE() << "accepted";
    } catch (const ScenarioError& e) {
      EXPECT_EQ(e.line(), 3);
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      // rfind with position 0 can only match at the start of the string, so this is a starts-with
      // check.
      EXPECT_EQ(std::string(e.what()).rfind("t.scn:3: ", 0), 0u) << e.what();
    }
  }
}

// A NUL inside a word (a binary file, a bad copy) is shown as \x00, and a
// word cut at its length limit is never cut inside a character.
TEST(ScenarioParse, AWordWithANulOrCutInACharacterIsShownWhole) {
  // The first text needs its explicit length of 10, since building it from the bare literal would
  // stop at the NUL. The literal is split before the 2 because "\02" would be read as one octal
  // escape. In the second, 39 digits are followed by a two-byte character that takes bytes 40 and
  // 41. A cut at 40 bytes would split it, so only the 39 digits are shown, and the size given is
  // the whole word: 39 + 2 + 10 = 51.
  const std::string cases[][2] = {
      {std::string("frames 1\0" "2", 10), "frames: \"1\\x002\" is not a number of frames"},
      {"frames " + std::string(39, '1') + "\xc3\xa9" + std::string(10, '1'), "frames: \"" + std::string(39, '1') + "\"... (51 bytes)"},
  };
  for (const auto& c : cases) {
    try {
      platform::parse_step(c[0], "t.scn", 1);
      ADD_FAILURE() << "accepted";
    } catch (const ScenarioError& e) {
      EXPECT_NE(std::string(e.what()).find(c[1]), std::string::npos) << e.what();
      // The NUL has to be written out, because a raw one would end the text early for anyone who
      // reads what() as a C string.
      EXPECT_EQ(std::string(e.what()).find('\0'), std::string::npos);
    }
  }
}

TEST(ScenarioParse, ErrorNamesTheLineOfTheFileItIsOn) {
  const std::string text =
      "# a comment\n"
      "\n"
      "tap trigger   # fire once\n"
      "   \t\n"
      "wait 0.5s\n"
      "tapp trigger\n"
      "tap trigger\n";
  try {
    platform::parse_scenario(text, "demo.scn");
    FAIL() << "accepted";
  } catch (const ScenarioError& e) {
    EXPECT_STREQ(e.what(), "demo.scn:6: unknown step \"tapp\" (did you mean \"tap\"?)");
  }
}

struct WellFormedCase {
  const char* line;
  const char* name;
  std::vector<std::string> args;
  const char* text;  // the step as written, for messages
};

// A # starts a comment after a space or after a closing quote, but inside an unquoted word it is
// an ordinary character, so slot#2 stays whole. Quotes and backslash escapes are resolved in the
// arguments, while the step's text keeps them as written, inner spacing included, and loses only
// the outer blanks and the comment.
TEST(ScenarioParse, WordsQuotesAndComments) {
  const WellFormedCase cases[] = {
      {"tap trigger", "tap", {"trigger"}, "tap trigger"},
      {"  tap   trigger  # fire once", "tap", {"trigger"}, "tap   trigger"},
      {"tap \"Main Camera\"", "tap", {"Main Camera"}, "tap \"Main Camera\""},
      {"dump \"Zielfeuergerät 38\"#x", "dump", {"Zielfeuergerät 38"}, "dump \"Zielfeuergerät 38\""},
      {"tap slot#2", "tap", {"slot#2"}, "tap slot#2"},
      {"expect-text label \"say \\\"hi\\\" \\\\ ok\"", "expect-text", {"label", "say \"hi\" \\ ok"}, nullptr},
      {"expect-text label \"\"", "expect-text", {"label", ""}, nullptr},
      {"hold trigger 0.5s", "hold", {"trigger", "0.5s"}, nullptr},
      {"host _init nastavi", "host", {"_init", "nastavi"}, nullptr},
      {"host _init GivePremission True", "host", {"_init", "GivePremission", "True"}, nullptr},
      {"set-pref name string \"two words\"", "set-pref", {"name", "string", "two words"}, nullptr},
      {"drag slide -1.5 +0.25", "drag", {"slide", "-1.5", "+0.25"}, nullptr},
      {"screen 1280X720", "screen", {"1280X720"}, nullptr},
  };
  for (const WellFormedCase& c : cases) {
    SCOPED_TRACE(c.line);
    auto s = platform::parse_step(c.line, "t.scn", 1);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->name, c.name);
    EXPECT_EQ(s->args, c.args);
    // A null text means that the case checks only the name and the arguments.
    if (c.text) {
      EXPECT_EQ(s->text, c.text);
    }
  }
  // A line without a step gives an empty optional and no error, which is how a caller tells
  // "nothing to run" from a malformed line.
  EXPECT_FALSE(platform::parse_step("   # only a comment", "t.scn", 1).has_value());
  EXPECT_FALSE(platform::parse_step("", "t.scn", 1).has_value());
}

// The usage must begin with the step's own name. The list of names below is a minimum: a step
// missing from the table fails the test, but an additional one does not.
TEST(ScenarioParse, EveryStepOfTheTableHasAUsage) {
  std::vector<std::string> names;
  for (const auto& s : platform::scenario_steps()) {
    names.push_back(s.name);
    EXPECT_EQ(s.usage.rfind(s.name, 0), 0u) << s.usage;
    EXPECT_FALSE(s.summary.empty()) << s.name;
  }
  for (const char* n : {"tap", "press", "release", "hold", "drag", "swipe", "button", "hold-button", "shake", "back",
                        "wait", "frames", "host", "host-answer", "host-fail", "dump", "set-pref", "expect-text",
                        "expect-active", "screen"})
    EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
}

// Frames are sixtieths of a second. 0.001 s is 0.06 of a frame and still takes one, and 1/60 +
// 0.001 s is 1.06 frames and takes two. Values such as 0.95 and 1.2 have no exact binary form, yet
// they must give 57 and 72, so rounding up must not turn a tiny floating-point excess into another
// frame.
TEST(ScenarioTime, SecondsBecomeWholeFramesRoundedUp) {
  const std::pair<double, int> cases[] = {{0, 0},      {1.0 / 60, 1}, {0.001, 1}, {0.1, 6},
                                          {0.5, 30},   {0.95, 57},    {1.2, 72},  {1.0 / 60 + 0.001, 2}};
  for (auto [seconds, frames] : cases) EXPECT_EQ(TestDriver::frames_for(seconds), frames) << seconds;
}

// ------------------------------------------------------------------ a scene built in code

// Records the touch handlers and one message, with the frame they ran in.
class handler_log : public scene::Script {
 public:
  // This is the name that a dump lists under "scripts".
  static constexpr const char* kName = "handler_log";
  // Ping is registered by name because the button's click and the host callback both reach it
  // through the string "Ping". The touch handlers need no such entry, being virtual overrides.
  static void describe(scene::ScriptClass<handler_log>& c) { c.message("Ping", &handler_log::Ping); }
  // The calls stand in the order they ran, each with the frame number at that moment. Several
  // entries can share a frame, as press and hover do.
  std::vector<std::pair<std::string, long>> calls;
  void on_press() override { note("press"); }
  void on_release() override { note("release"); }
  void on_drag() override { note("drag"); }
  void on_hover() override { note("hover"); }
  void Ping(std::string arg) { note("ping:" + arg); }
  // Drops the frame numbers, so that a test can compare the order of the handlers without knowing
  // when the scene started.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(c.first);
    return out;
  }

 private:
  void note(const std::string& what) { calls.emplace_back(what, world().time().frame); }
};

// Reads what the device reports every frame: the first touch, the
// acceleration and the Back key.
class device_log : public scene::Script {
 public:
  static constexpr const char* kName = "device_log";
  static void describe(scene::ScriptClass<device_log>&) {}
  // phases and positions grow together, one entry per frame that reports a touch, so equal indexes
  // belong to the same frame. Frames without a finger leave no entry.
  std::vector<scene::TouchPhase> phases;
  std::vector<scene::Vec2> positions;
  // Unlike the touch lists, this grows in every update, finger or not, so its size counts the
  // frames since it was last cleared.
  std::vector<float> accel_x;
  int back_frames = 0;
  void update() override {
    const scene::Input& in = world().input();
    if (in.touch_count() > 0) {
      phases.push_back(in.touches()[0].phase);
      positions.push_back(in.touches()[0].position);
    }
    accel_x.push_back(in.acceleration().x);
    // Adds one for each frame in which the key reads as pressed, so a key that stayed pressed for
    // two frames would be counted twice.
    if (in.key_pressed(scene::Key::back)) ++back_frames;
  }
};

platform::HeadlessOptions code_scene_options() {
  platform::HeadlessOptions o;
  o.game = &gb::game_description();
  o.resources = "";
  o.scene = "";
  o.fake_http = true;
  o.echo_log = false;
  // The pixel positions expected in these tests follow from this size: the middle is (960, 540),
  // and 1080 pixels over the camera's 10 units give 108 pixels a unit. Changing it means working
  // out those numbers again.
  o.screen_width = 1920;
  o.screen_height = 1080;
  return o;
}

// A camera showing 10 world units of height (108 pixels a unit on 1920x1080),
// a 2.2-unit pad, a nearer cover (inactive until a test needs it), and a
// canvas with action button 4 (with a label) and a full-screen panel
// (inactive until needed).
struct CodeScene {
  // The driver must stay the first member. Members are initialised in the order they are declared,
  // and the references below are taken from its world. They are destroyed in reverse order, so the
  // world also outlives the references to it.
  TestDriver d{code_scene_options()};
  scene::World& w = d.world();
  scene::GameObject& camera = w.create("Main Camera");
  scene::GameObject& pad = w.create("pad");
  scene::GameObject& cover = w.create("cover");
  scene::GameObject& canvas = w.create("Canvas");
  scene::GameObject& button = w.create("btn_gun_meny_4", &canvas);
  scene::GameObject& label = w.create("label", &button);
  scene::GameObject& panel = w.create("panel", &canvas);
  // These point at scripts that belong to the world. The constructor sets them, and they are of
  // use only as long as this scene exists.
  handler_log* pad_log = nullptr;
  handler_log* cover_log = nullptr;
  device_log* device = nullptr;

  CodeScene() {
    // The orthographic size is half the visible height, so 5 shows 10 units.
    camera.add<scene::Camera>().orthographic_size = 5;
    camera.set_local_position({0, 0, -10});
    device = &w.add_script<device_log>(camera);

    auto& pc = pad.add<scene::Collider2D>();
    pc.size = {2.2f, 2.2f};
    pad_log = &w.add_script<handler_log>(pad);

    // With the camera at z = -10, the cover is 9 units away and the pad 10, so a touch on their
    // shared centre meets the cover first once it is active.
    cover.set_local_position({0, 0, -1});
    cover.add<scene::Collider2D>().size = {1, 1};
    cover_log = &w.add_script<handler_log>(cover);
    cover.set_active(false);

    canvas.add<scene::Canvas>();
    scene::RectLayout& br = button.make_rect();
    br.anchored_position = {700, 300, 0};
    br.size_delta = {160, 80};
    button.add<scene::UiImage>();
    // The click sends Ping to the pad with the argument "button", so a press of the button shows
    // up in pad_log as "ping:button".
    button.add<scene::Button>().on_click.push_back({scene::Ref(&pad), "Ping", scene::Value{std::string("button")}});
    label.make_rect().size_delta = {100, 40};
    label.add<scene::Text>().set_text("CLIP");

    scene::RectLayout& pr = panel.make_rect();
    // Anchors from (0, 0) to (1, 1) with no size difference stretch the panel over its whole
    // parent, so when active it lies over the pad and the button alike.
    pr.anchor_min = {0, 0};
    pr.anchor_max = {1, 1};
    pr.size_delta = {0, 0};
    panel.add<scene::UiImage>();
    panel.set_active(false);
    // One frame runs before a test begins, so the scripts may already have recorded something.
    // This is why the frame numbers in the tests are taken relative to a start value, and why the
    // shake test clears its list first.
    d.frames(1);
  }
};

// tap, hold and swipe lift the finger themselves, while press and drag leave it down and need a
// release step. In the drag case, 3 units in six moves are 0.5 a move: at 0.5 and 1.0 the finger
// is within the pad's half-width of 1.1, at 1.5 it is outside. Hover then stops, but drag and
// release still go to the pad that was pressed.
TEST(TestDriverTouch, PressHoldDragAndReleaseGiveTheHandlersAPlayerWould) {
  struct Case {
    const char* scenario;
    std::vector<std::string> handlers;
  };
  std::vector<std::string> held5;  // five frames held after the press: drag and hover each
  // 0.1 s is six frames. The first gives press and hover, the other five give these pairs, and the
  // release comes in the frame after them.
  for (int i = 0; i < 5; ++i) held5.insert(held5.end(), {"drag", "hover"});
  auto join = [](std::vector<std::string> a, const std::vector<std::string>& b, std::vector<std::string> c) {
    a.insert(a.end(), b.begin(), b.end());
    a.insert(a.end(), c.begin(), c.end());
    return a;
  };
  const Case cases[] = {
      {"tap pad", {"press", "hover", "release"}},
      {"press pad\nrelease", {"press", "hover", "release"}},
      {"press pad\nframes 2\nrelease", {"press", "hover", "drag", "hover", "drag", "hover", "release"}},
      {"hold pad 0.1", join({"press", "hover"}, held5, {"release"})},
      // 3 units right: the finger leaves the 2.2-unit pad after two of six
      // moves; drag follows the press, hover only the finger over the pad.
      {"drag pad 3 0\nrelease",
       {"press", "hover", "drag", "hover", "drag", "hover", "drag", "drag", "drag", "drag", "release"}},
      // Four moves of 0.375 units: the last two are past the pad's edge (1.1).
      {"swipe pad up", {"press", "hover", "drag", "hover", "drag", "hover", "drag", "drag", "release"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    // A new scene for each case, so the log starts empty and no finger is left down from the case
    // before.
    CodeScene s;
    platform::RunResult r = platform::run_scenario(s.d, platform::parse_scenario(c.scenario, "t.scn"));
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(s.pad_log->names(), c.handlers);
    EXPECT_FALSE(s.d.finger_down());
  }
}

TEST(TestDriverTouch, TapIsTwoFramesAndHoldKeepsTheFingerDownForItsSeconds) {
  CodeScene s;
  long f0 = s.w.time().frame;
  s.d.tap("pad");
  EXPECT_EQ(s.w.time().frame, f0 + 2);
  // The three calls are press, hover and release. Hover shares the frame of the press, which is
  // why the release is at index 2 although the tap takes two frames.
  ASSERT_EQ(s.pad_log->calls.size(), 3u);
  EXPECT_EQ(s.pad_log->calls[0].second, f0 + 1);  // press
  EXPECT_EQ(s.pad_log->calls[2].second, f0 + 2);  // release

  s.pad_log->calls.clear();
  f0 = s.w.time().frame;
  s.d.hold("pad", 0.5);
  // Down in frames f0+1 .. f0+30 (0.5 s), lifted in f0+31.
  EXPECT_EQ(s.pad_log->calls.front(), std::make_pair(std::string("press"), f0 + 1));
  EXPECT_EQ(s.pad_log->calls.back(), std::make_pair(std::string("release"), f0 + 31));
}

// A touch is checked in full before it begins: the object must exist, be active, have something to
// touch, lie on the screen and have nothing in front of it. Each case breaks one of these and
// expects the message to name the reason.
TEST(TestDriverTouch, UnreachableObjectsFailTheStepAndNothingIsPressed) {
  struct Case {
    const char* name;
    const char* setup;  // what to change first
    const char* message;
  };
  const Case cases[] = {
      {"ghost", "", "no object \"ghost\" in the scene"},
      {"pad", "cover", "\"pad\" is covered by \"cover\" (a nearer collider) at (960, 540)"},
      {"pad", "panel", "\"pad\" is covered by the UI element \"panel\" (Canvas/panel)"},
      {"btn_gun_meny_4", "panel", "\"btn_gun_meny_4\" (Canvas/btn_gun_meny_4) is covered by the UI element \"panel\""},
      {"pad", "sleep", "\"pad\" is inactive"},
      {"label", "sleep-button", "\"label\" is inactive because its parent \"btn_gun_meny_4\" is"},
      {"Main Camera", "", "\"Main Camera\" has neither a 2D collider nor a UI rectangle"},
      {"pad", "collider-off", "the collider of \"pad\" is disabled"},
      {"pad", "far", "\"pad\" is off the screen: its centre is at (3120, 540) of a 1920x1080 screen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " / " + c.setup);
    CodeScene s;
    std::string setup = c.setup;
    // The setup word of a case selects one change to the new scene, and the words are compared one
    // by one, so a misspelt word would change nothing.
    if (setup == "cover") s.cover.set_active(true);
    if (setup == "panel") s.panel.set_active(true);
    if (setup == "sleep") s.pad.set_active(false);
    if (setup == "sleep-button") s.button.set_active(false);
    if (setup == "collider-off") s.pad.get<scene::Collider2D>()->set_enabled(false);
    // 20 units at 108 pixels are 2160 pixels, which moves the centre from x = 960 to 3120, beyond
    // the 1920 pixels of the screen.
    if (setup == "far") s.pad.set_local_position({20, 0, 0});
    long f0 = s.w.time().frame;
    try {
      s.d.tap(c.name);
      ADD_FAILURE() << "the tap went through";
    } catch (const StepError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_EQ(s.w.time().frame, f0) << "a refused touch runs no frame";
    EXPECT_TRUE(s.pad_log->calls.empty());
    // The cover must stay untouched as well: a refused touch is not passed on to the object that
    // is in the way.
    EXPECT_TRUE(s.cover_log->calls.empty());
    EXPECT_FALSE(s.d.finger_down());
  }
}

TEST(TestDriverTouch, AFailedStepNamesTheLineTheObjectAndTheCover) {
  CodeScene s;
  s.cover.set_active(true);
  platform::RunResult r =
      platform::run_scenario(s.d, platform::parse_scenario("frames 1\n\ntap pad\ntap pad\n", "cover.scn"));
  EXPECT_FALSE(r.ok);
  // start_failed is kept for runs whose scene could not be started. Here a step failed in a
  // running scene.
  EXPECT_FALSE(r.start_failed);
  EXPECT_EQ(r.message, "cover.scn:3: tap pad: \"pad\" is covered by \"cover\" (a nearer collider) at (960, 540)");
}

TEST(TestDriverTouch, FingerStepsInTheWrongOrderFail) {
  CodeScene s;
  EXPECT_THROW(s.d.release(), StepError);
  s.d.drag("pad", 0.5f, 0);
  EXPECT_TRUE(s.d.finger_down());
  // A second touch is refused while the finger is down, and the refusal leaves the first one in
  // place, so the release that follows still has a finger to lift.
  EXPECT_THROW(s.d.tap("pad"), StepError);
  s.d.release();
  EXPECT_FALSE(s.d.finger_down());
}

TEST(TestDriverTouch, ActionButtonTapReachesTheButtonThroughItsLabel) {
  CodeScene s;
  // The label lies over the middle of the button, so the touch meets the label first and has to
  // count for its parent button.
  s.d.button(4);
  // The pad's log holds only the message from the click. There is no press or hover, because the
  // touch itself did not go to the pad.
  EXPECT_EQ(s.pad_log->names(), std::vector<std::string>{"ping:button"});
  EXPECT_THROW(s.d.button(5), StepError);  // there is no button 5
}

TEST(TestDriverDevice, SwipeMovesInEveryFrameAndCoversItsLength) {
  CodeScene s;
  s.d.swipe("pad", platform::Swipe::up);
  using P = scene::TouchPhase;
  // The frame in which the finger lifts still reports the touch, so four moves give six entries.
  // The whole length is covered between the first position and the last.
  EXPECT_EQ(s.device->phases, (std::vector<P>{P::began, P::moved, P::moved, P::moved, P::moved, P::ended}));
  ASSERT_EQ(s.device->positions.size(), 6u);
  scene::Vec2 d = s.device->positions.back() - s.device->positions.front();
  EXPECT_NEAR(d.x, 0, 0.01);
  EXPECT_NEAR(d.y, 1.5 * 108, 0.01);  // 1.5 units at 108 pixels a unit

  CodeScene l;
  l.d.swipe("pad", platform::Swipe::left);
  scene::Vec2 dl = l.device->positions.back() - l.device->positions.front();
  EXPECT_NEAR(dl.x, -1.5 * 108, 0.01);
}

TEST(TestDriverDevice, ShakeSpikesTheAccelerationThenRestsAndBackIsOneFrame) {
  CodeScene s;
  float rest = s.w.input().acceleration().x;
  s.device->accel_x.clear();
  s.d.shake();
  ASSERT_EQ(s.device->accel_x.size(), static_cast<std::size_t>(TestDriver::kShakeFrames));
  // The difference is taken without its sign, so the spikes may go either way, but none of the
  // frames may fall back towards rest during the shake.
  for (float x : s.device->accel_x) EXPECT_GE(std::abs(x - rest), 2.0f);
  EXPECT_EQ(s.w.input().acceleration().x, rest);

  s.d.back();
  // The additional frames would show a key that stayed pressed, since the count would then rise
  // above one.
  s.d.frames(2);
  EXPECT_EQ(s.device->back_frames, 1);
}

TEST(TestDriverHost, CallbacksArriveInTheNextFrameAndNeedARecordingHost) {
  CodeScene s;
  s.d.run("host pad Ping yes");
  // The step only queues the callback. It is delivered by the next frame, so the log is still
  // empty here.
  EXPECT_TRUE(s.pad_log->calls.empty());
  s.d.frames(1);
  EXPECT_EQ(s.pad_log->names(), std::vector<std::string>{"ping:yes"});
  ASSERT_EQ(s.w.events().of("host_callback").size(), 1u);

  // The answers are set up before the calls that ask for them: "true" is read as a bool and "3" as
  // an int, and a method set to fail throws from the call itself.
  s.d.run("host-answer isReady true");
  s.d.run("host-answer count 3");
  s.d.run("host-fail Share");
  EXPECT_TRUE(s.w.host().call_bool("isReady"));
  EXPECT_EQ(s.w.host().call_int("count"), 3);
  EXPECT_THROW(s.w.host().call("Share", ""), scene::HostError);

  platform::HeadlessOptions o = code_scene_options();
  o.host = platform::HostMode::none;
  TestDriver none(o);
  EXPECT_THROW(none.run("host pad Ping yes"), StepError);
}

TEST(TestDriverLook, DumpDescribesTheObjectAsOneJsonLine) {
  CodeScene s;
  s.pad.set_local_position({1, 2, 0});
  s.pad.set_local_euler({0, 0, 90});
  s.pad.set_local_scale({2, 1, 1});
  std::vector<std::string> printed;
  s.d.set_output([&](const std::string& l) { printed.push_back(l); });

  std::string line = s.d.dump("pad");
  // The line that dump returns is also passed to the output, exactly once and unchanged.
  ASSERT_EQ(printed, std::vector<std::string>{line});
  EXPECT_EQ(line.find('\n'), std::string::npos);
  nlohmann::json j = nlohmann::json::parse(line);
  EXPECT_EQ(j["kind"], "dump");
  EXPECT_EQ(j["object"], "pad");
  EXPECT_EQ(j["frame"], s.w.time().frame);
  EXPECT_EQ(j["active"], true);
  EXPECT_EQ(j["local"], nlohmann::json({1, 2, 0}));
  // The pad has no parent, so its world position equals its local one.
  EXPECT_EQ(j["world"], nlohmann::json({1, 2, 0}));
  EXPECT_EQ(j["scale"], nlohmann::json({2, 1, 1}));
  EXPECT_EQ(j["rotation"][2], 90);
  // These fields are present but null where they do not apply: the pad has no UI rectangle and no
  // label.
  EXPECT_TRUE(j["anchored"].is_null());
  EXPECT_TRUE(j["text"].is_null());
  EXPECT_EQ(j["scripts"], nlohmann::json({"handler_log"}));

  nlohmann::json l = nlohmann::json::parse(s.d.dump("label"));
  EXPECT_EQ(l["text"], "CLIP");
  EXPECT_EQ(l["path"], "Canvas/btn_gun_meny_4/label");
  EXPECT_EQ(l["anchored"], nlohmann::json({0, 0, 0}));

  // An inactive object is dumped too, as inactive.
  s.cover.set_active(false);
  nlohmann::json c = nlohmann::json::parse(s.d.dump("cover"));
  EXPECT_EQ(c["active"], false);
  EXPECT_EQ(c["active_self"], false);
  EXPECT_THROW(s.d.dump("ghost"), StepError);
}

TEST(TestDriverLook, ExpectationsFailWithWhatIsThere) {
  CodeScene s;
  s.d.expect_text("label", "CLIP");
  s.d.expect_active("panel", false);
  try {
    s.d.run("expect-text label \"FIRE\"");
    FAIL();
  } catch (const StepError& e) {
    // A step run directly on the driver reports only the reason. The file, the line and the step's
    // text are put in front by run_scenario.
    EXPECT_STREQ(e.what(), "the text of \"label\" (Canvas/btn_gun_meny_4/label) is \"CLIP\", not \"FIRE\"");
  }
  EXPECT_THROW(s.d.run("expect-active panel true"), StepError);
  EXPECT_THROW(s.d.run("expect-text pad x"), StepError);  // no label on it
}

TEST(ScenarioRun, StrictFailsTheStepThatLoggedAnError) {
  for (bool strict : {false, true}) {
    CodeScene s;
    // A host callback to a method nobody has logs message.no_receiver.
    platform::RunResult r = platform::run_scenario(
        s.d, platform::parse_scenario("host pad Nobody\nframes 1\nframes 1\n", "e.scn"), {false, strict});
    EXPECT_EQ(r.ok, !strict);
    if (strict) {
      EXPECT_EQ(r.message.rfind("e.scn:2: frames 1: an error was logged: message.no_receiver", 0), 0u) << r.message;
    }
  }
}

TEST(ScenarioRun, VerboseAddsAStepLineBeforeEachStep) {
  CodeScene s;
  std::vector<std::string> printed;
  s.d.set_output([&](const std::string& l) { printed.push_back(l); });
  platform::RunResult r =
      platform::run_scenario(s.d, platform::parse_scenario("frames 2\ndump pad\n", "v.scn"), {true, false});
  ASSERT_TRUE(r.ok) << r.message;
  // Two step lines and one dump: "frames 2" prints nothing of its own, so the dump's step line
  // directly follows the first one.
  ASSERT_EQ(printed.size(), 3u);
  nlohmann::json first = nlohmann::json::parse(printed[0]);
  EXPECT_EQ(first["kind"], "step");
  EXPECT_EQ(first["line"], 1);
  EXPECT_EQ(first["step"], "frames 2");
  EXPECT_EQ(nlohmann::json::parse(printed[1])["line"], 2);
  EXPECT_EQ(nlohmann::json::parse(printed[2])["kind"], "dump");
}

// ------------------------------------------------------------------ the demo

std::string read_file(const std::string& path) {
  // Opened as binary so that the bytes arrive unchanged. A file that cannot be opened gives an
  // empty text here, not an exception.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Everything a run prints (events and dumps, in order), and what was heard.
struct DemoRun {
  std::vector<std::string> lines;
  platform::RunResult result;
  std::map<std::string, int> sounds;  // clip -> starts
  std::vector<platform::RecordedVoice> voices;
  std::vector<std::string> errors;
};

platform::HeadlessOptions demo_options(std::uint64_t seed) {
  platform::HeadlessOptions o;
  o.game = &gb::game_description();
  o.resources = GB_BUILD_DIR "/resources";
  o.seed = seed;
  o.fake_http = true;
  o.echo_log = false;
  // Recording is off because run_demo takes the events through its own listener.
  o.record_events = false;
  return o;
}

DemoRun run_demo(std::uint64_t seed, const std::string& text = read_file(GB_SOURCE_DIR "/assets/scenarios/demo.scn")) {
  DemoRun run;
  platform::HeadlessApp app(demo_options(seed));
  // The listener is set before the driver runs anything, so events from loading the scene are
  // caught too. It and the driver's output append to the same list, which keeps events and dumps
  // in the order they happened. Both hold a reference to run, which is declared before app and so
  // outlives it.
  app.world().events().set_listener([&](const scene::Event& e) {
    run.lines.push_back(e.to_json());
    if (e.kind == "sound") ++run.sounds[*e.get("clip")];
  });
  TestDriver d(app);
  d.set_output([&](const std::string& l) { run.lines.push_back(l); });
  // The run is strict, so a logged error fails the step during which it appears, and not verbose,
  // so no step lines mix with the events.
  run.result = platform::run_scenario(d, platform::parse_scenario(text, "demo.scn"), {false, true});
  // The voices and the log belong to the app, which ends with this function, so they are copied
  // out after the run.
  run.voices = app.audio().voices();
  for (const auto& e : app.log_entries())
    if (e.level == scene::LogLevel::error) run.errors.push_back(e.id + ": " + e.text);
  return run;
}

TEST(DemoScenario, FiresEmptiesClicksAndReloads) {
  DemoRun r = run_demo(7);
  ASSERT_TRUE(r.result.ok) << r.result.message;
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(r.errors.empty()) << r.errors.front();
  EXPECT_EQ(r.sounds, (std::map<std::string, int>{{"shot_9mm_1", 6}, {"dry_click", 1}, {"slide_back", 1}}));
  // The audio output heard the same voices, in the default group, at the
  // frames the events name.
  ASSERT_EQ(r.voices.size(), 8u);
  for (const auto& v : r.voices) EXPECT_EQ(v.group, "default") << v.clip;
  EXPECT_EQ(r.voices.back().clip, "slide_back");
  // The run ends with the two dumps.
  ASSERT_GE(r.lines.size(), 2u);
  // The status text is the last but one line, followed by the other dump. It reads full again
  // because the reload came after the emptied magazine.
  nlohmann::json counter = nlohmann::json::parse(r.lines[r.lines.size() - 2]);
  EXPECT_EQ(counter["object"], "txt_status");
  EXPECT_EQ(counter["text"], "6/6");
}

TEST(DemoScenario, TheSameSeedGivesTheSameOutputAndAnotherSeedOtherPitches) {
  DemoRun a = run_demo(7);
  ASSERT_TRUE(a.result.ok) << a.result.message;
  DemoRun b = run_demo(7);
  ASSERT_TRUE(b.result.ok) << b.result.message;
  ASSERT_FALSE(a.lines.empty());
  EXPECT_EQ(a.lines, b.lines);

  DemoRun c = run_demo(8);
  ASSERT_TRUE(c.result.ok) << c.result.message;
  // Another seed may change values within the lines but not how many there are, so the demo takes
  // the same course with either seed.
  ASSERT_EQ(c.lines.size(), a.lines.size());
  EXPECT_NE(c.lines, a.lines);  // the shots' pitches come from the seed
}

TEST(DemoScenario, SettingsBeforeTheFirstActingStepComeBeforeTheSceneLoads) {
  // This text replaces the demo file. The preference event has to come out before the first line
  // caused by the scene, which shows that the setting was in place when the scene loaded.
  DemoRun r = run_demo(1, "set-pref volume float 0.5\nscene demo\nframes 1\n");
  ASSERT_TRUE(r.result.ok) << r.result.message;
  ASSERT_GE(r.lines.size(), 2u);
  nlohmann::json first = nlohmann::json::parse(r.lines[0]);
  EXPECT_EQ(first["kind"], "prefs");
  EXPECT_EQ(first["key"], "volume");
  EXPECT_EQ(nlohmann::json::parse(r.lines[1])["object"], "txt_status");  // the scene's first label

  // When the scene cannot be loaded, the run reports a failed start, yet the message still names
  // the line and the step that asked for the scene.
  DemoRun missing = run_demo(1, "scene no_such_scene\nframes 1\n");
  EXPECT_FALSE(missing.result.ok);
  EXPECT_TRUE(missing.result.start_failed);
  EXPECT_NE(missing.result.message.find("demo.scn:1: scene no_such_scene: scene \"no_such_scene\" could not be loaded"),
            std::string::npos)
      << missing.result.message;
}

}  // namespace
