// test_driver.h: drives a headless world the way a player would, by object
// name: tap, press, hold, release, drag, swipe, the action buttons, shake,
// Back, waiting, host callbacks and answers, stored settings, dumps and
// checks, and the game's own screens (Continue on the loading screen, a
// weapon picked in the carousel). The scenario language (scenario.h) runs every step through these
// methods, so a GoogleTest and a scenario file do the same thing:
//
//   platform::TestDriver d(options);        // options.game: the game's first scene
//   d.hold("trigger", 0.5);
//   d.swipe("clip", platform::Swipe::down);
//   d.run("expect-text txt_status \"11/12\"");
//
// A step that cannot be done as asked (a missing, inactive or covered object,
// a release with no finger down, a failed check) throws StepError.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/headless_app.h"
#include "scene/events.h"
#include "scene/math.h"

namespace scene {
class GameObject;
struct GameScreens;
class RecordingHost;
class World;
}  // namespace scene

namespace platform {

class StepError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class Swipe { up, down, left, right };

class TestDriver {
 public:
  // Drives an app that someone else owns.
  explicit TestDriver(HeadlessApp& app);
  // Makes and owns an app with these options.
  explicit TestDriver(HeadlessOptions options = {});
  ~TestDriver();
  TestDriver(const TestDriver&) = delete;
  TestDriver& operator=(const TestDriver&) = delete;

  HeadlessApp& app() { return *app_; }
  scene::World& world();
  // The recording host; StepError when the app runs without one.
  scene::RecordingHost& host();
  RecordingAudio& audio() { return app_->audio(); }
  const std::vector<scene::Event>& events();

  // Lines the steps print (dump lines; the runner's step lines). Default: none.
  void set_output(std::function<void(const std::string&)> out) { out_ = std::move(out); }
  void print(const std::string& line) const {
    if (out_) out_(line);
  }

  // ---- the finger (one touch, id 0) ----------------------------------------
  // Press and release over the object: two frames.
  void tap(const std::string& name);
  // Finger down over the object (one frame); it stays down.
  void press(const std::string& name);
  // Lifts the finger (one frame).
  void release();
  // Press, keep the finger down for `seconds` (whole frames, at least one),
  // then release.
  void hold(const std::string& name, double seconds);
  // Press on the object, then move the finger by (dx, dy) world units over
  // kDragFrames frames. The finger stays down: release() lifts it.
  void drag(const std::string& name, float dx, float dy);
  // From the object's centre: down, kSwipeFrames moving frames covering
  // kSwipeLength world units, then up.
  void swipe(const std::string& name, Swipe direction);
  // Tap / hold the gun stage's action button "btn_gun_meny_N" (N 1..9).
  void button(int n);
  void hold_button(int n, double seconds);
  bool finger_down() const { return finger_down_; }

  // ---- the device ------------------------------------------------------------
  // Shakes the device: kShakeFrames frames of a strong sideways acceleration.
  void shake();
  // The Back key, pressed for one frame.
  void back();
  void screen(int width, int height);
  // Loads a scene: as the first step that acts on the game it replaces the
  // app's first scene; later it replaces the current scene, as the game does.
  void load_scene(const std::string& name);

  // ---- the game's screens (the app's game description names them) -------------
  // Waits for the loading screen's Continue button, taps it, and runs frames
  // until the main scene has taken the loading scene's place.
  void continue_loading();
  // Opens the weapon carousel (its play button) when it is not showing,
  // walks it with its arrows, the shorter way round, to the position that
  // shows weapon `weapon` (0 .. the game's weapon count - 1), taps the picture, and runs frames until
  // the gun stage has bound its buttons to that weapon.
  void pick(int weapon);
  // Opens the weapon carousel when it is not showing, taps the button beside
  // it that opens the extra-models page, taps the entry of the extra model
  // `name`, and runs frames until the gun stage has bound its buttons to it.
  void pick_model(const std::string& name);

  // ---- time ------------------------------------------------------------------
  // Frames of 1/60 s until `seconds` of real time have passed.
  void wait(double seconds);
  void frames(int n);

  // ---- the host --------------------------------------------------------------
  // A callback from the host to the script method `method` of the object
  // `object`, delivered at the input step of the next frame.
  void host_callback(const std::string& object, const std::string& method, const std::string& arg = {});
  // What the recording host answers to a query method.
  void host_answer(const std::string& method, bool value);
  void host_answer(const std::string& method, int value);
  // Makes calls of the method fail (the game sees a host error).
  void host_fail(const std::string& method);

  // ---- stored settings ---------------------------------------------------------
  void set_pref_int(const std::string& key, int value);
  void set_pref_float(const std::string& key, float value);
  void set_pref_string(const std::string& key, const std::string& value);

  // ---- looking ---------------------------------------------------------------
  // One JSON line about the object (see dump_json); also printed.
  std::string dump(const std::string& name);
  void expect_text(const std::string& name, const std::string& text);
  void expect_active(const std::string& name, bool active);

  // ---- scenario lines ----------------------------------------------------------
  // Runs one line of the scenario language ("tap trigger"); a blank or
  // comment line does nothing. Malformed lines throw ScenarioError.
  void run(const std::string& line);

  // Loads the app's scene if that has not happened yet (steps that act on
  // the world call it; set-pref, screen and host answers before them take
  // effect before the scene loads).
  void start();

  static constexpr int kDragFrames = 6;
  static constexpr int kSwipeFrames = 4;
  static constexpr float kSwipeLength = 1.5f;  // world units
  static constexpr int kShakeFrames = 6;
  static constexpr float kShakeG = 2.5f;       // sideways acceleration, in g
  static constexpr int kFingerId = 0;
  // How long "continue" and "pick" wait for a screen before they fail.
  static constexpr double kScreenWaitSeconds = 20;

  // Frames that make up `seconds` at 60 frames a second (rounded up).
  static int frames_for(double seconds);
  // The object as JSON: frame, time, name, path, active (self, hierarchy),
  // local / anchored / world position, scale, rotation (euler degrees),
  // sprite, text, playing clips, animator state, scripts.
  static std::string dump_json(const scene::GameObject& o);

 private:
  scene::Vec2 touch_screen_point(const std::string& name, scene::GameObject** target);
  void finger_to(const std::string& name);  // touch_down over the object + one frame
  void check_press_landed(scene::GameObject* target, const std::string& name);
  void finger_up();
  scene::GameObject& existing(const std::string& name);
  // Runs frames until cond() holds, at most `seconds`; false when it never did.
  bool frames_until(const std::function<bool()>& cond, double seconds);
  // Runs frames until the UI object stands still on the screen (its
  // animation has ended), at most `seconds`.
  void settle(const std::string& name, double seconds);
  // The carousel shown (its play button when it is not) and standing still.
  void open_carousel();
  // Runs frames until the gun stage has bound its buttons; `which` names the
  // pick in the failure.
  void wait_for_stage(const std::string& which);
  // The game's screens; StepError when the app was given no game.
  const scene::GameScreens& screens();

  std::unique_ptr<HeadlessApp> owned_;
  HeadlessApp* app_;
  std::function<void(const std::string&)> out_;
  bool finger_down_ = false;
  scene::Vec2 finger_pos_;
};

}  // namespace platform
