// frontend_test.cpp: the desktop frontend (src/platform/sdl/frontend.h) in
// this process, on SDL's offscreen video driver, drawing the demo pistol run
// headless: the host's white flash covers the window and fades, a screenshot
// is the frame drawn, and without an audio device the game runs on silently.
#include <gtest/gtest.h>

#include <vector>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "game/game_description.h"
#include "platform/headless/headless_app.h"
#include "platform/headless/hit_test.h"
#include "platform/headless/test_driver.h"
#include "audio/mixer.h"
#include "platform/sdl/frontend.h"
#include "scene/audio_source.h"
#include "scene/image.h"
#include "scene/log.h"
#include "scene/prefs.h"
#include "scene/world.h"

namespace {

namespace fs = std::filesystem;

class FrontendTest : public ::testing::Test {
 protected:
  void open(const char* audio_driver) {
    scene::log().clear();
    scene::log().set_echo(false);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", audio_driver, 1);
    platform::sdl::FrontendOptions o;
    o.window.width = 320;
    o.window.height = 180;
    o.window.vsync = false;
    std::string error;
    if (!fe.open(o, error)) GTEST_SKIP() << "no offscreen window here: " << error;
    platform::HeadlessOptions h;
    h.game = &gb::game_description();
    h.resources = GB_BUILD_DIR "/resources";
    h.scene = "demo";
    h.screen_width = 320;
    h.screen_height = 180;
    h.echo_log = false;
    app = std::make_unique<platform::HeadlessApp>(h);
    ASSERT_TRUE(fe.attach(app->world()));
    dir = fs::temp_directory_path() / ("gb_frontend_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    fe.detach();
    app.reset();
    fe.close();
    if (!dir.empty()) fs::remove_all(dir);
    scene::log().set_echo(true);
  }
  // The next frame, as drawn.
  scene::Image shot(const std::string& name) {
    fs::path file = dir / (name + ".png");
    fe.request_screenshot(file.string());
    app->frame();
    EXPECT_TRUE(fe.screenshot_saved()) << fe.screenshot_error();
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    auto img = scene::decode_image(ss.str());
    return img ? *img : scene::Image{};
  }
  static double brightness(const scene::Image& img) {
    double sum = 0;
    for (std::size_t i = 0; i < img.rgba.size(); i += 4) sum += img.rgba[i] + img.rgba[i + 1] + img.rgba[i + 2];
    return img.rgba.empty() ? 0 : sum / (3.0 * img.rgba.size() / 4);
  }

  platform::sdl::Frontend fe;
  std::unique_ptr<platform::HeadlessApp> app;
  fs::path dir;
};

TEST_F(FrontendTest, TheFlashLightensTheWholeWindowThenFades) {
  open("dummy");
  app->frame();
  scene::Image before = shot("before");
  ASSERT_EQ(before.width, 320);
  ASSERT_EQ(before.height, 180);
  ASSERT_LT(brightness(before), 100) << "the demo scene is dark";

  fe.flash();
  scene::Image flashed = shot("flashed");
  EXPECT_GT(brightness(flashed), brightness(before) + 5);
  // Every pixel is lighter: the whole window, the UI too.
  long darker_or_same = 0;
  for (std::size_t i = 0; i < flashed.rgba.size(); i += 4)
    if (flashed.rgba[i] <= before.rgba[i] && before.rgba[i] < 250) ++darker_or_same;
  EXPECT_EQ(darker_or_same, 0);
  EXPECT_LT(brightness(flashed), 0.5 * 255) << "well short of full white";

  std::this_thread::sleep_for(std::chrono::duration<double>(platform::sdl::Frontend::kFlashSeconds * 1.5));
  app->frame();  // the fade's last frame may still show it
  scene::Image after = shot("after");
  EXPECT_EQ(after.rgba, before.rgba) << "the flash is over";
}

TEST_F(FrontendTest, WithoutAnAudioDeviceTheGameRunsOnSilently) {
  open("no-such-driver");
  EXPECT_FALSE(fe.sound_on());
  EXPECT_TRUE(scene::log().has("desktop.no_audio"));
  // The world's sounds still go somewhere harmless (the headless recorder here).
  EXPECT_EQ(scene::audio_sink(), &app->audio());
  platform::TestDriver d(*app);
  d.tap("Trigger");
  d.wait(0.2);
  EXPECT_EQ(app->audio().voices().size(), 1u);
  EXPECT_EQ(fe.frames_drawn(), platform::TestDriver::frames_for(0.2) + 2);
}

// A click on the trigger is timed from its event to the first mixed sample of
// the shot it fires; F3 shows the figures in the top-left corner.
TEST_F(FrontendTest, APressIsTimedToItsSoundAndF3ShowsTheFigures) {
  open("dummy");
  ASSERT_TRUE(fe.sound_on());
  EXPECT_EQ(fe.audio().buffer_frames(), platform::sdl::AudioOutput::kDefaultBufferFrames);
  auto frame = [&] {
    fe.poll(true);
    fe.before_frame();
    app->frame();
  };
  auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
  auto wait_for_touches = [&](long n) {
    for (int i = 0; i < 200 && fe.mixer().last_touch_to_sound().count < n; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return fe.mixer().last_touch_to_sound().count;
  };
  frame();
  const scene::Image plain = shot("plain");
  auto button = [&](Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(fe.window().sdl());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    push(e);
  };
  // A press on nothing that sounds is not timed, nor is a later sound.
  button(SDL_MOUSEBUTTONDOWN, 2, 2);
  frame();
  button(SDL_MOUSEBUTTONUP, 2, 2);
  frame();
  platform::TestDriver d(*app);
  d.tap("btn_gun_meny_2");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(fe.mixer().last_touch_to_sound().count, 0);

  const platform::TouchPoint at = platform::touch_point(app->world(), "Trigger");
  ASSERT_EQ(at.error, "");
  button(SDL_MOUSEBUTTONDOWN, static_cast<int>(at.screen.x), 180 - static_cast<int>(at.screen.y));
  frame();
  ASSERT_EQ(wait_for_touches(1), 1) << "the shot was timed";
  const auto t = fe.mixer().last_touch_to_sound();
  EXPECT_GT(t.ms(), 0);
  EXPECT_LT(t.ms(), 1000);

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F3;
  push(key);
  frame();
  EXPECT_TRUE(fe.figures_shown());
  const scene::Image figures = shot("figures");
  // White text on a dark box at the top left.
  int lit = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * 320 + static_cast<std::size_t>(x)) * 4;
      lit += figures.rgba[i] > 200 && plain.rgba[i] < 100;
    }
  EXPECT_GT(lit, 100);
}

TEST_F(FrontendTest, WithADeviceTheMixerHearsTheWorld) {
  open("dummy");
  ASSERT_TRUE(fe.sound_on());
  EXPECT_EQ(scene::audio_sink(), static_cast<scene::AudioSink*>(&fe.mixer()));
  fe.detach();
  EXPECT_EQ(scene::audio_sink(), &app->audio()) << "detach gives the sink back";
}

}  // namespace

// Automatic fire asks for ten flashes a second; at most three are shown in
// any second (photosensitivity guidelines), and they come back after it.
TEST(FlashPacer, AtMostThreeFlashesInAnySecond) {
  struct Case {
    std::vector<double> asked;  // seconds
    std::vector<bool> shown;
  } cases[] = {
      {{0.0, 0.1, 0.2, 0.3, 0.4, 0.9, 1.0, 1.05, 1.1, 1.25}, {true, true, true, false, false, false, true, false, true, true}},
      {{0.0, 0.5, 0.99, 1.0, 1.49, 1.51}, {true, true, true, true, false, true}},
      {{5.0, 10.0, 15.0}, {true, true, true}},
  };
  for (const Case& c : cases) {
    platform::sdl::FlashPacer p;
    std::vector<bool> shown;
    for (double t : c.asked) shown.push_back(p.allow(t));
    EXPECT_EQ(shown, c.shown);
  }
}

// The stored audio buffer: the three sizes are taken, anything else is the
// default with a warning, and the stored value is left for the player to mend.
TEST(AudioBufferSetting, StoredSizesAndTheirFallback) {
  struct Case {
    const char* name;
    std::function<void(scene::Prefs&)> store;
    int frames;
    bool warned;
  };
  const char* key = platform::sdl::kAudioBufferKey;
  const Case cases[] = {
      {"absent", [](scene::Prefs&) {}, 256, false},
      {"128", [&](scene::Prefs& p) { p.set_int(key, 128); }, 128, false},
      {"512", [&](scene::Prefs& p) { p.set_int(key, 512); }, 512, false},
      {"another number", [&](scene::Prefs& p) { p.set_int(key, 1000); }, 256, true},
      {"negative", [&](scene::Prefs& p) { p.set_int(key, -256); }, 256, true},
      {"a string", [&](scene::Prefs& p) { p.set_string(key, "128"); }, 256, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene::log().clear();
    scene::log().set_echo(false);
    scene::Prefs prefs;
    c.store(prefs);
    const auto before = prefs.values();
    EXPECT_EQ(platform::sdl::stored_buffer_frames(prefs), c.frames);
    EXPECT_EQ(scene::log().has("desktop.audio_buffer"), c.warned);
    EXPECT_EQ(prefs.values(), before) << "nothing is lost";
    scene::log().set_echo(true);
  }
}
