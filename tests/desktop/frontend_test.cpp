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
#include <sstream>
#include <thread>

#include "game/game_description.h"
#include "platform/headless/headless_app.h"
#include "platform/headless/test_driver.h"
#include "audio/mixer.h"
#include "platform/sdl/frontend.h"
#include "scene/audio_source.h"
#include "scene/image.h"
#include "scene/log.h"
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
